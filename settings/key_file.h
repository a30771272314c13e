#pragma once

#include <optional>
#include <string>

#include "settings/secret_key.h"

// The password key's file, Velmora.key beside the settings file.
[[nodiscard]] std::string GetKeyFileName(const std::string& settings_file);

// The per-user password key, kept in a file of its own when no Secret Service
// holds it. The file must be a regular file of this user's that nobody else may
// read; any other file is treated as no key at all.
[[nodiscard]] std::optional<SecretKey> LoadKeyFile(const std::string& path);

// Makes a new key and writes it to a new file (mode 0600) in one step, so that a
// crash never leaves an empty key file. An empty one left by an earlier crash
// (nothing or zeros in a private file) is replaced; a key another process wrote
// meanwhile is taken. Throws WriteError; when a file the load refused is in the
// way, the message says why and what to do.
[[nodiscard]] SecretKey CreateKeyFile(const std::string& path);
