/*
 * Carries the stored fields between the settings file and StoredTexts, with kStoredFields
 * supplying keys, order and defaults. Loading unseals the password after all texts are in place.
 * Saving rereads the file, changes it in memory and replaces it as the last step, so an earlier
 * failure leaves the old settings file as it was.
 */
#include "app/settings/settings_store.h"

#include <utility>
#include <vector>

#include "app/settings/atomic_file.h"
#include "app/settings/config_paths.h"
#include "app/settings/ini_document.h"
#include "app/settings/password_keys.h"
#include "app/settings/password_seal.h"
#include "core/errors.h"

StoredTexts::~StoredTexts() { Wipe((*this)[StoredField::Password]); }

void ReadStoredFields(const std::string& settings_file, StoredTexts& texts) {
  const IniDocument settings = IniDocument::Parse(ReadFileBytes(settings_file).value_or(""));
  std::vector<std::string_view> keys;
  for (const StoredFieldInfo& info : kStoredFields) {
    keys.push_back(info.key);
  }
  std::vector<std::optional<std::string>> values = settings.ReadKeys(kSettingsSection, keys);
  for (const StoredFieldInfo& info : kStoredFields) {
    // The values are taken in the order of `keys`, yet indexed by the field's enum value, so
    // kStoredFields must list the fields in enum order.
    std::optional<std::string>& value = values[static_cast<std::size_t>(info.field)];
    texts[info.field] = value ? std::move(*value) : std::string(info.default_text);
  }
  std::string& password = texts[StoredField::Password];
  // A plain-text password stays as read, without a look at the key file.
  if (IsSealed(password)) {
    password = UnsealPassword(password, LoadPasswordKeys(GetKeyFileName(settings_file)));
  }
}

void WriteStoredFields(const std::string& settings_file, const StoredTexts& texts) {
  IniDocument settings = IniDocument::Parse(ReadFileForUpdate(settings_file));
  std::vector<IniDocument::Entry> entries;
  // Declared outside the loop so that it is still there when WriteKeys uses the entries.
  std::string sealed;
  for (const StoredFieldInfo& info : kStoredFields) {
    const std::string& text = texts[info.field];
    // The password skips the line-break check: its sealed form is the marker and base64, which
    // hold no line break whatever the password contains.
    if (info.field == StoredField::Password) {
      sealed = SealPassword(text, PasswordKeyForSaving(GetKeyFileName(settings_file)));
      entries.push_back({info.key, sealed});
    } else if (!IniDocument::CanHold(text)) {
      // Thrown as WriteError, naming the file, where IniDocument itself would report
      // std::invalid_argument.
      throw WriteError::ToFile(settings_file, "a value cannot hold a line break");
    } else {
      entries.push_back({info.key, text});
    }
  }
  settings.WriteKeys(kSettingsSection, entries);
  ReplaceFile(settings_file, settings.Serialize());
}
