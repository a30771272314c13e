#include "app/settings/settings_store.h"

#include "app/settings/atomic_file.h"
#include "app/settings/config_paths.h"
#include "app/settings/ini_document.h"
#include "app/settings/password_keys.h"
#include "app/settings/password_seal.h"
#include "core/errors.h"

StoredTexts::~StoredTexts() { Wipe((*this)[StoredField::Password]); }

void ReadStoredFields(const std::string& settings_file, StoredTexts& texts) {
  const IniDocument settings = IniDocument::Parse(ReadFileBytes(settings_file).value_or(""));
  for (const StoredFieldInfo& info : kStoredFields) {
    texts[info.field] = settings.Read(kSettingsSection, info.key).value_or(std::string(info.default_text));
  }
  std::string& password = texts[StoredField::Password];
  if (IsSealed(password)) {
    password = UnsealPassword(password, LoadPasswordKeys(GetKeyFileName(settings_file)));
  }
}

void WriteStoredFields(const std::string& settings_file, const StoredTexts& texts) {
  IniDocument settings = IniDocument::Parse(ReadFileForUpdate(settings_file));
  for (const StoredFieldInfo& info : kStoredFields) {
    if (info.field == StoredField::Password) {
      const SecretKey key = PasswordKeyForSaving(GetKeyFileName(settings_file));
      settings.Write(kSettingsSection, info.key, SealPassword(texts[info.field], key));
    } else if (!IniDocument::CanHold(texts[info.field])) {
      throw WriteError::ToFile(settings_file, "a value cannot hold a line break");
    } else {
      settings.Write(kSettingsSection, info.key, texts[info.field]);
    }
  }
  ReplaceFile(settings_file, settings.Serialize());
}
