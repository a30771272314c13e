#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/secret_key.h"

// Starts every sealed password in the settings file.
inline constexpr std::string_view kSealMarker = "velmora-sealed:1:";

// The password as the settings file holds it: the marker, then base64 of a fresh
// random nonce and the authenticated ciphertext.
[[nodiscard]] std::string SealPassword(std::string_view password, const SecretKey& key);

// How long SealPassword's text is for a password of `password_size` bytes.
[[nodiscard]] std::size_t SealedLength(std::size_t password_size);

// Why a sealed password could not be opened.
enum class UnsealFailure {
  NoKey,     // there was no key to try
  OtherKey,  // none of the keys opens it: sealed with another one, or tampered with
  Damaged,   // not what sealing writes: not base64, too short, or cut
};

struct UnsealedPassword {
  std::string password;  // empty when it could not be opened
  std::optional<UnsealFailure> failure;
};

// The password from its stored form. A value without the marker is the password
// in plain text.
[[nodiscard]] UnsealedPassword UnsealPassword(std::string_view stored, std::span<const SecretKey> keys);

[[nodiscard]] inline bool IsSealed(std::string_view stored) { return stored.starts_with(kSealMarker); }
