#pragma once

#include <array>
#include <bitset>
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

// The table is indexed by the field, here and by the settings store.
static_assert([] {
  for (std::size_t i = 0; i < kStoredFields.size(); ++i) {
    if (static_cast<std::size_t>(kStoredFields[i].field) != i) {
      return false;
    }
  }
  return true;
}());

[[nodiscard]] constexpr const StoredFieldInfo& InfoOf(StoredField field) {
  return kStoredFields[static_cast<std::size_t>(field)];
}

// Some of the five fields.
class StoredFieldSet {
 public:
  [[nodiscard]] static StoredFieldSet All() {
    StoredFieldSet all;
    all.fields_.set();
    return all;
  }

  void Add(StoredField field) { fields_.set(Index(field)); }
  void Remove(StoredField field) { fields_.reset(Index(field)); }
  [[nodiscard]] bool Contains(StoredField field) const { return fields_.test(Index(field)); }

 private:
  static std::size_t Index(StoredField field) { return static_cast<std::size_t>(field); }

  std::bitset<kStoredFields.size()> fields_;
};
