#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The password as the settings file holds it: sealed by this system's own means
// (password_protection_posix.cpp: a key in the Secret Service or a key file;
// password_protection_windows.cpp: the user's data protection), never in the
// clear.

// Starts every sealed password, whichever system sealed it, followed by the
// scheme ("1:" here on Debian, "w1:" on Windows): a file moved between systems
// never shows a sealed value as a password in plain text.
inline constexpr std::string_view kSealedPrefix = "velmora-sealed:";

[[nodiscard]] inline bool IsSealed(std::string_view stored) { return stored.starts_with(kSealedPrefix); }

// Why a sealed password could not be opened.
enum class UnsealFailure {
  NoKey,     // there was no key to try
  OtherKey,  // none of the keys opens it: sealed with another one, by another
             // system or user, or tampered with
  Damaged,   // not what sealing writes: not base64, too short, or cut
};

struct UnsealedPassword {
  std::string password;  // empty when it could not be opened
  std::optional<UnsealFailure> failure;
};

// The password sealed for the settings file, with a fresh random part every
// time. Throws WriteError when it cannot be sealed (a key file that cannot be
// written, a system that refuses).
[[nodiscard]] std::string ProtectPassword(std::string_view password, const std::string& settings_file);

// The password from its stored form; a value not sealed is the password in plain
// text. Never throws for a value that cannot be opened.
[[nodiscard]] UnsealedPassword UnprotectPassword(std::string_view stored, const std::string& settings_file);

// The longest ProtectPassword's text is for a password of `password_size` bytes.
[[nodiscard]] std::size_t ProtectedLength(std::size_t password_size);
