#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/settings/secret_key.h"

// Starts every sealed password in the settings file.
inline constexpr std::string_view kSealMarker = "velmora-sealed:1:";

// The password as the settings file holds it: the marker, then base64 of a fresh
// random nonce and the authenticated ciphertext.
[[nodiscard]] std::string SealPassword(std::string_view password, const SecretKey& key);

// The password from its stored form. A value without the marker is the password
// in plain text. A sealed value that none of the keys opens (another user's,
// another machine's, tampered with) gives the empty password.
[[nodiscard]] std::string UnsealPassword(std::string_view stored, std::span<const SecretKey> keys);

[[nodiscard]] inline bool IsSealed(std::string_view stored) { return stored.starts_with(kSealMarker); }
