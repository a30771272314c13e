#pragma once

#include <optional>

#include "settings/secret_key.h"

// The desktop's Secret Service, as a home for the per-user password key. It counts
// only when it is running and its default collection is unlocked, so that asking
// it never puts a password prompt in front of the user.
[[nodiscard]] bool IsSecretServiceAvailable();

// The key stored there, or nothing. Ask only when the service is available.
[[nodiscard]] std::optional<SecretKey> LoadSecretServiceKey();

// Stores the key there. Throws WriteError when the service refuses.
void StoreSecretServiceKey(const SecretKey& key);
