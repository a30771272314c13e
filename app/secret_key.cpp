/*
 * Makes the key that seals passwords, either from random bytes or from base64 text, and turns it
 * back into text. Both factories initialise libsodium before using it, and the destructor zeroes
 * the key's bytes.
 */
#include "app/secret_key.h"

#include <sodium.h>

#include <stdexcept>

namespace {

void RequireSodium() {
  // sodium_init returns 1 when it has already run, so repeated calls pass.
  if (sodium_init() < 0) {
    throw std::runtime_error("The cryptography library cannot be initialised");
  }
}

}  // namespace

SecretKey SecretKey::Generate() {
  RequireSodium();
  SecretKey key;
  randombytes_buf(key.bytes_.data(), key.bytes_.size());
  return key;
}

std::optional<SecretKey> SecretKey::FromText(std::string_view text) {
  RequireSodium();
  SecretKey key;
  std::size_t length = 0;
  // Blanks and line ends are skipped, so a key file's final newline does no harm. Text that
  // decodes to more or fewer than kSize bytes is refused.
  if (sodium_base642bin(key.bytes_.data(), key.bytes_.size(), text.data(), text.size(), " \t\r\n", &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      length != kSize) {
    return std::nullopt;
  }
  return key;
}

SecretKey::~SecretKey() { sodium_memzero(bytes_.data(), bytes_.size()); }

std::string SecretKey::ToText() const {
  std::string text(sodium_base64_ENCODED_LEN(kSize, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes_.data(), bytes_.size(), sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.find('\0'));
  return text;
}

void Wipe(std::string& text) {
  // Zeroed before clear(), which only resets the length and would leave the characters in the
  // buffer.
  sodium_memzero(text.data(), text.size());
  text.clear();
}
