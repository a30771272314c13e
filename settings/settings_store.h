#pragma once

#include <array>
#include <optional>
#include <string>

#include "settings/password_protection.h"
#include "settings/stored_fields.h"

// The five fields' texts as one load gives them or one save takes them. The
// password's copy is wiped when they go.
class StoredTexts {
 public:
  StoredTexts() = default;
  StoredTexts(const StoredTexts&) = delete;
  StoredTexts& operator=(const StoredTexts&) = delete;
  ~StoredTexts();

  [[nodiscard]] std::string& operator[](StoredField field) { return texts_[static_cast<std::size_t>(field)]; }
  [[nodiscard]] const std::string& operator[](StoredField field) const {
    return texts_[static_cast<std::size_t>(field)];
  }

 private:
  std::array<std::string, kStoredFields.size()> texts_;
};

// Reads the settings file: each field's stored text, or its default when the key
// is missing; the password unsealed. A file that cannot be read loads like a
// missing one. When the stored password cannot be unsealed, its text is empty and
// the answer says why.
[[nodiscard]] std::optional<UnsealFailure> ReadStoredFields(const std::string& settings_file, StoredTexts& texts);

// Writes the fields into the settings file in one step, the password sealed, every
// other line of the file kept; the keys of the `kept` fields are left as they are.
// Throws WriteError naming the file, and then writes nothing: also for a password
// too long to be stored sealed.
void WriteStoredFields(const std::string& settings_file, const StoredTexts& texts, StoredFieldSet kept = {});
