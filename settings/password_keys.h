#pragma once

#include <string>
#include <vector>

#include "settings/secret_key.h"

// Every key that may open a sealed password: the Secret Service's, then the key
// file's (a file written while no Secret Service was running).
[[nodiscard]] std::vector<SecretKey> LoadPasswordKeys(const std::string& key_file);

// The key to seal with: the Secret Service's when one is running and unlocked,
// else the key file's; either is made on first use.
[[nodiscard]] SecretKey PasswordKeyForSaving(const std::string& key_file);
