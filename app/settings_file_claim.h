#pragma once

#include <wx/defs.h>
// wx/snglinst.h needs the build settings first.
#include <wx/snglinst.h>

#include <string>

// One window for each settings file: two would bid against each other for the
// same account, and the last to save would overwrite what the other saved. The
// claim is a lock the system lets go of when the process ends, however it ends.
class SettingsFileClaim {
 public:
  // Claims `settings_file` for as long as this object lives, unless another
  // running process holds it already.
  explicit SettingsFileClaim(const std::string& settings_file);
  SettingsFileClaim(const SettingsFileClaim&) = delete;
  SettingsFileClaim& operator=(const SettingsFileClaim&) = delete;

  [[nodiscard]] bool HeldElsewhere() const { return checker_.IsAnotherRunning(); }

 private:
  wxSingleInstanceChecker checker_;
};
