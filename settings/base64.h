#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Standard base64 with padding, the text form of keys and sealed passwords.
[[nodiscard]] std::string EncodeBase64(std::span<const unsigned char> bytes);

// The bytes of a base64 text, or nothing when it is not one. Characters in
// `ignored` (such as a key file's line end) may stand anywhere and are skipped.
[[nodiscard]] std::optional<std::vector<unsigned char>> DecodeBase64(std::string_view text,
                                                                     const char* ignored = nullptr);
