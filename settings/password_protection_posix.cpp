#include "settings/key_file.h"
#include "settings/password_keys.h"
#include "settings/password_protection.h"
#include "settings/password_seal.h"

std::string ProtectPassword(std::string_view password, const std::string& settings_file) {
  return SealPassword(password, PasswordKeyForSaving(GetKeyFileName(settings_file)));
}

UnsealedPassword UnprotectPassword(std::string_view stored, const std::string& settings_file) {
  // No key is looked for to open a value this scheme did not seal.
  if (!stored.starts_with(kSealMarker)) {
    return UnsealPassword(stored, {});
  }
  return UnsealPassword(stored, LoadPasswordKeys(GetKeyFileName(settings_file)));
}

std::size_t ProtectedLength(std::size_t password_size) { return SealedLength(password_size); }
