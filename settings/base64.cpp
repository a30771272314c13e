/*
 * Turns bytes into base64 text and back. The encoder takes three bytes at a time; the decoder
 * gathers six bits a character and gives out a byte whenever eight are there. What is left at the
 * end decides how much "=" must follow, and a text that breaks the form gives nothing, not the
 * bytes read so far.
 */
#include "settings/base64.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr unsigned kNotInAlphabet = 64;

unsigned ValueOf(char c) {
  const std::size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? kNotInAlphabet : static_cast<unsigned>(at);
}

// strchr also finds the terminating zero, so without the check a zero character in the text would
// count as ignored.
bool IsIgnored(char c, const char* ignored) { return ignored && c != '\0' && std::strchr(ignored, c); }

}  // namespace

std::string EncodeBase64(std::span<const unsigned char> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    unsigned group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      group = (group << 8) | (k < count ? bytes[i + k] : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      // `count` bytes fill count + 1 characters: the single byte 0x41 makes the group 0x410000,
      // written "QQ==".
      text += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return text;
}

std::optional<std::vector<unsigned char>> DecodeBase64(std::string_view text, const char* ignored) {
  std::vector<unsigned char> bytes;
  bytes.reserve(text.size() / 4 * 3 + 3);
  unsigned pending = 0;
  unsigned pending_bits = 0;
  std::size_t at = 0;
  for (; at < text.size(); ++at) {
    const unsigned value = ValueOf(text[at]);
    if (value == kNotInAlphabet) {
      if (IsIgnored(text[at], ignored)) {
        continue;
      }
      break;
    }
    pending = (pending << 6) | value;
    pending_bits += 6;
    if (pending_bits >= 8) {
      pending_bits -= 8;
      bytes.push_back(static_cast<unsigned char>(pending >> pending_bits));
      pending &= (1u << pending_bits) - 1;
    }
  }
  // A last group of two or three characters stands for one or two bytes: its
  // unused bits are zero and "=" fills it to four.
  if (pending_bits > 4 || pending != 0) {
    return std::nullopt;
  }
  // Four bits left ask for two "=", two bits for one, none for none.
  for (unsigned padding = pending_bits / 2; padding > 0; ++at) {
    if (at == text.size()) {
      return std::nullopt;
    }
    if (text[at] == '=') {
      --padding;
    } else if (!IsIgnored(text[at], ignored)) {
      return std::nullopt;
    }
  }
  while (at < text.size() && IsIgnored(text[at], ignored)) {
    ++at;
  }
  if (at != text.size()) {
    return std::nullopt;
  }
  return bytes;
}
