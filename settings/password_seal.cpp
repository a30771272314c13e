/*
 * Seals a password with XChaCha20-Poly1305 and opens it again. The base64 part holds nonce,
 * ciphertext and tag, in that order. Opening checks the marker, then the decoded length, then
 * tries the keys in turn until one authenticates. Both directions must pass the same additional
 * data, or no key opens the text.
 */
#include "settings/password_seal.h"

#include <sodium.h>

#include <vector>

#include "settings/base64.h"
#include "settings/ini_document.h"
#include "settings/wipe.h"

namespace {

// Binds the ciphertext to its use: a sealed text moved to another purpose fails.
constexpr std::string_view kAdditionalData = "Velmora.ini/Velmora/Şifre";
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

// A sealed value that the reader cut at its length limit unseals as damaged rather
// than as sealed with another key: what is left of its base64 is never whole.
static_assert((IniDocument::kMaxValueLength - kSealMarker.size()) % 4 != 0);

std::string SealPassword(std::string_view password, const SecretKey& key) {
  // For an 8-byte password this is 24 + 8 + 16 = 48 bytes, which base64 turns into 64 characters.
  std::vector<unsigned char> sealed(kNonceSize + password.size() + kTagSize);
  // Needs libsodium initialised, which holding a key ensures: SecretKey's Generate and FromText
  // both see to it.
  randombytes_buf(sealed.data(), kNonceSize);
  unsigned long long length = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + kNonceSize, &length, Bytes(password), password.size(),
                                             Bytes(kAdditionalData), kAdditionalData.size(), nullptr, sealed.data(),
                                             key.data());
  return std::string(kSealMarker) + EncodeBase64(sealed);
}

std::size_t SealedLength(std::size_t password_size) {
  // The macro counts a terminating NUL, hence the - 1.
  return kSealMarker.size() +
         sodium_base64_ENCODED_LEN(kNonceSize + password_size + kTagSize, sodium_base64_VARIANT_ORIGINAL) - 1;
}

UnsealedPassword UnsealPassword(std::string_view stored, std::span<const SecretKey> keys) {
  if (!IsSealed(stored)) {
    return {std::string(stored), std::nullopt};
  }
  if (!stored.starts_with(kSealMarker)) {
    return {{}, UnsealFailure::OtherKey};
  }
  const auto decoded = DecodeBase64(stored.substr(kSealMarker.size()));
  // Even an empty password is sealed with a nonce and a tag, so fewer than 40 bytes cannot be
  // whole.
  if (!decoded || decoded->size() < kNonceSize + kTagSize) {
    return {{}, UnsealFailure::Damaged};
  }
  // Tested after decoding, so that damaged text is reported as damaged even when there is no key.
  if (keys.empty()) {
    return {{}, UnsealFailure::NoKey};
  }
  const std::vector<unsigned char>& sealed = *decoded;
  const std::size_t length = sealed.size();
  UnsealedPassword unsealed{std::string(length - kNonceSize - kTagSize, '\0'), std::nullopt};
  for (const SecretKey& key : keys) {
    unsigned long long opened = 0;
    // The result is 0 only when the tag matches; a wrong key leads on to the next one, with the
    // same output buffer.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(unsealed.password.data()), &opened, nullptr, sealed.data() + kNonceSize,
            length - kNonceSize, Bytes(kAdditionalData), kAdditionalData.size(), sealed.data(), key.data()) == 0) {
      return unsealed;
    }
  }
  Wipe(unsealed.password);
  unsealed.failure = UnsealFailure::OtherKey;
  return unsealed;
}
