#pragma once

#include <string>

#include "settings/password_protection.h"
#include "settings/stored_fields.h"

// The window as its five stored fields see it.
class StoredFieldsWindow {
 public:
  // The field's text as the window shows it, as UTF-8.
  [[nodiscard]] virtual std::string FieldText(StoredField field) const = 0;
  // Puts a loaded text into the field, running its change handler as typing would.
  // Throws what the handler throws.
  virtual void SetLoadedText(StoredField field, const std::string& text) = 0;
  // Says on the status line why the password field is empty.
  virtual void ShowPasswordNotUnsealed(UnsealFailure failure) = 0;

 protected:
  ~StoredFieldsWindow() = default;
};

// The five fields between runs: read from the settings file into the window when
// it is made, written back from it when the user agrees on closing.
class StoredFieldsIo {
 public:
  explicit StoredFieldsIo(StoredFieldsWindow& window) : window_(window) {}

  // One field after the other. A text the window refuses is thrown once every
  // field has its text: a bad wait must not leave the limit field at "0", which
  // would let the cycle bid without a limit.
  void Load(const std::string& settings_file);
  void Save(const std::string& settings_file) const;
  // The user typed into the field: its text is now the one to save.
  void Typed(StoredField field) { unread_.Remove(field); }

 private:
  StoredFieldsWindow& window_;
  // Fields whose stored text the window does not show: the load did not reach
  // them, or the stored password could not be unsealed. Saving leaves their keys as
  // the file has them, until the user types into the field.
  StoredFieldSet unread_ = StoredFieldSet::All();
};
