#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "settings/password_protection.h"
#include "settings/secret_key.h"

// Starts every password this scheme sealed, under the prefix all schemes share.
inline constexpr std::string_view kSealMarker = "velmora-sealed:1:";
static_assert(kSealMarker.starts_with(kSealedPrefix));

// The password as the settings file holds it: the marker, then base64 of a fresh
// random nonce and the authenticated ciphertext.
[[nodiscard]] std::string SealPassword(std::string_view password, const SecretKey& key);

// How long SealPassword's text is for a password of `password_size` bytes.
[[nodiscard]] std::size_t SealedLength(std::size_t password_size);

// The password from its stored form. A value sealed by another scheme opens with
// none of the keys; a value not sealed is the password in plain text.
[[nodiscard]] UnsealedPassword UnsealPassword(std::string_view stored, std::span<const SecretKey> keys);
