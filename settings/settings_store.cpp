/*
 * Moves the stored fields between the settings file and a StoredTexts, the password being unsealed
 * on load and sealed on save. Both directions parse the file into an IniDocument and walk
 * kStoredFields, whose order matches the StoredField values. A save collects its entries first and
 * replaces the file last, so a refused value leaves the old file in place.
 */
#include "settings/settings_store.h"

#include <utility>
#include <vector>

#include "core/errors.h"
#include "settings/atomic_file.h"
#include "settings/file_read.h"
#include "settings/ini_document.h"
#include "settings/wipe.h"

StoredTexts::~StoredTexts() { Wipe((*this)[StoredField::Password]); }

std::optional<UnsealFailure> ReadStoredFields(const std::string& settings_file, StoredTexts& texts) {
  const IniDocument settings = IniDocument::Parse(ReadFileBytes(settings_file).value_or(""));
  std::vector<std::string_view> keys;
  for (const StoredFieldInfo& info : kStoredFields) {
    keys.push_back(info.key);
  }
  std::vector<std::optional<std::string>> values = settings.ReadKeys(kSettingsSection, keys);
  for (const StoredFieldInfo& info : kStoredFields) {
    // The keys were asked for in table order, so a field's number is also the index of its answer:
    // Password is 4, the last of five.
    std::optional<std::string>& value = values[static_cast<std::size_t>(info.field)];
    texts[info.field] = value ? std::move(*value) : std::string(info.default_text);
  }
  std::string& password = texts[StoredField::Password];
  // A password stored unsealed is taken as it stands, and is no failure.
  if (!IsSealed(password)) {
    return std::nullopt;
  }
  UnsealedPassword unsealed = UnprotectPassword(password, settings_file);
  // Swapped rather than copied, so that no copy of the password is left behind.
  password.swap(unsealed.password);
  return unsealed.failure;
}

void WriteStoredFields(const std::string& settings_file, const StoredTexts& texts, StoredFieldSet kept) {
  IniDocument settings = IniDocument::Parse(ReadFileForUpdate(settings_file));
  std::vector<IniDocument::Entry> entries;
  // Declared outside the loop, so that the sealed text still exists when WriteKeys takes the
  // entries.
  std::string sealed;
  for (const StoredFieldInfo& info : kStoredFields) {
    // A kept field is neither checked nor sealed, so even an overlong password does not stop a
    // save that keeps it.
    if (kept.Contains(info.field)) {
      continue;
    }
    const std::string& text = texts[info.field];
    if (info.field == StoredField::Password) {
      // Checked before a key is made, so that a refused save leaves no trace.
      if (ProtectedLength(text.size()) > IniDocument::kMaxValueLength) {
        throw WriteError::ToFile(settings_file, "the password is too long to be stored");
      }
      sealed = ProtectPassword(text, settings_file);
      entries.push_back({info.key, sealed});
    } else if (!IniDocument::CanHold(text)) {
      throw WriteError::ToFile(settings_file, "a value cannot hold a line break");
    } else {
      entries.push_back({info.key, text});
    }
  }
  settings.WriteKeys(kSettingsSection, entries);
  ReplaceFile(settings_file, settings.Serialize());
}
