/*
 * Chooses between keyring and key file: loading gathers the keys of both, so a password sealed
 * under either opens, while saving settles on one.
 */
#include "settings/password_keys.h"

#include "settings/key_file.h"
#include "settings/secret_service.h"

std::vector<SecretKey> LoadPasswordKeys(const std::string& key_file) {
  std::vector<SecretKey> keys;
  if (IsSecretServiceAvailable()) {
    if (auto key = LoadSecretServiceKey()) {
      keys.push_back(*key);
    }
  }
  if (auto key = LoadKeyFile(key_file)) {
    keys.push_back(*key);
  }
  return keys;
}

SecretKey PasswordKeyForSaving(const std::string& key_file) {
  if (IsSecretServiceAvailable()) {
    if (auto key = LoadSecretServiceKey()) {
      return *key;
    }
    // If storing throws, no key is returned, so nothing gets sealed with a key that was not kept.
    SecretKey key = SecretKey::Generate();
    StoreSecretServiceKey(key);
    return key;
  }
  if (auto key = LoadKeyFile(key_file)) {
    return *key;
  }
  return CreateKeyFile(key_file);
}
