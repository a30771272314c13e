#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The five fields kept between runs, in the order they are read and written.
enum class StoredField { Wait, Address, Limit, User, Password };

struct StoredFieldInfo {
  StoredField field;
  std::string_view key;
  // The field's text when the window opens, and when the file lacks the key.
  std::string_view default_text;
};

inline constexpr std::string_view kSettingsSection = "Velmora";

inline constexpr std::array<StoredFieldInfo, 5> kStoredFields = {{
    {StoredField::Wait, "Bekle", "10"},
    {StoredField::Address, "Ürün", "http://"},
    {StoredField::Limit, "Limit", "0"},
    {StoredField::User, "Kullanıcı", ""},
    {StoredField::Password, "Şifre", ""},
}};

[[nodiscard]] constexpr const StoredFieldInfo& InfoOf(StoredField field) {
  return kStoredFields[static_cast<std::size_t>(field)];
}
