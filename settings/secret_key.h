#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// A 256-bit key that wipes itself when it goes.
class SecretKey {
 public:
  static constexpr std::size_t kSize = 32;

  // A fresh random key.
  [[nodiscard]] static SecretKey Generate();
  // The key from its text form, or nothing when the text is not one.
  [[nodiscard]] static std::optional<SecretKey> FromText(std::string_view text);

  SecretKey(const SecretKey& other) = default;
  SecretKey& operator=(const SecretKey& other) = default;
  ~SecretKey();

  // Base64, for a keyring or a key file.
  [[nodiscard]] std::string ToText() const;
  [[nodiscard]] const unsigned char* data() const { return bytes_.data(); }

 private:
  SecretKey() = default;
  std::array<unsigned char, kSize> bytes_{};
};
