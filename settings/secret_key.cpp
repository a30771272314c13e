/*
 * Makes, parses and prints the key, and clears its bytes on destruction. Generate and FromText
 * initialise libsodium first, so code that holds a key can call the library directly.
 */
#include "settings/secret_key.h"

#include <sodium.h>

#include <algorithm>

#include "core/errors.h"
#include "settings/base64.h"

namespace {

void RequireSodium() {
  // A repeated call returns 1, so only a negative result is a failure.
  if (sodium_init() < 0) {
    throw SetupError("The cryptography library cannot be initialised");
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
  auto bytes = DecodeBase64(text, " \t\r\n");
  if (!bytes || bytes->size() != kSize) {
    if (bytes) {
      // Bytes of the wrong length may still be part of a key, so they are wiped too.
      sodium_memzero(bytes->data(), bytes->size());
    }
    return std::nullopt;
  }
  SecretKey key;
  std::copy(bytes->begin(), bytes->end(), key.bytes_.begin());
  sodium_memzero(bytes->data(), bytes->size());
  return key;
}

SecretKey::~SecretKey() { sodium_memzero(bytes_.data(), bytes_.size()); }

std::string SecretKey::ToText() const { return EncodeBase64(bytes_); }
