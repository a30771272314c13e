/*
 * Encrypts the password for the settings file and opens it again, using libsodium's
 * XChaCha20-Poly1305. After the marker, the stored text is base64 of nonce, ciphertext and tag in
 * that order. Both directions depend on this layout and on the same additional data, so changing
 * either makes passwords already stored unreadable.
 */
#include "app/password_seal.h"

#include <sodium.h>

#include <vector>

namespace {

// Binds the ciphertext to its use: a sealed text moved to another purpose fails.
constexpr std::string_view kAdditionalData = "Velmora.ini/Velmora/Şifre";
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

std::string SealPassword(std::string_view password, const SecretKey& key) {
  // An 8-byte password takes 24 + 8 + 16 = 48 bytes here, which become 64 base64 characters after
  // the marker.
  std::vector<unsigned char> sealed(kNonceSize + password.size() + kTagSize);
  // The nonce must be fresh for each sealing under a key; it is stored in front because opening
  // needs the same one.
  randombytes_buf(sealed.data(), kNonceSize);
  unsigned long long length = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + kNonceSize, &length, Bytes(password), password.size(),
                                             Bytes(kAdditionalData), kAdditionalData.size(), nullptr, sealed.data(),
                                             key.data());
  std::string text(sodium_base64_ENCODED_LEN(sealed.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(), sodium_base64_VARIANT_ORIGINAL);
  // The encoded length counts the terminating zero that libsodium writes, so the text is cut
  // there.
  text.resize(text.find('\0'));
  return std::string(kSealMarker) + text;
}

std::string UnsealPassword(std::string_view stored, std::span<const SecretKey> keys) {
  if (!IsSealed(stored)) {
    return std::string(stored);
  }
  stored.remove_prefix(kSealMarker.size());
  if (stored.empty()) {
    return {};
  }
  // Base64 decodes to fewer bytes than it has characters, so this size is enough.
  std::vector<unsigned char> sealed(stored.size());
  std::size_t length = 0;
  // With no end pointer given, libsodium also refuses text with trailing characters it could not
  // decode. The length check keeps the subtraction below from wrapping round.
  if (sodium_base642bin(sealed.data(), sealed.size(), stored.data(), stored.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      length < kNonceSize + kTagSize) {
    return {};
  }
  std::string password(length - kNonceSize - kTagSize, '\0');
  // A key that does not fit fails the tag check, and the next one is tried.
  for (const SecretKey& key : keys) {
    unsigned long long opened = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(password.data()), &opened, nullptr, sealed.data() + kNonceSize,
            length - kNonceSize, Bytes(kAdditionalData), kAdditionalData.size(), sealed.data(), key.data()) == 0) {
      return password;
    }
  }
  Wipe(password);
  return {};
}
