#pragma once

#include <array>
#include <string>

#include "app/settings/stored_fields.h"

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
// missing one. A sealed password that no key opens loads empty.
void ReadStoredFields(const std::string& settings_file, StoredTexts& texts);

// Writes the five fields into the settings file in one step, the password sealed,
// every other line of the file kept. Throws WriteError naming the file.
void WriteStoredFields(const std::string& settings_file, const StoredTexts& texts);
