#include <cstdint>
#include <string>
#include <string_view>

#include "core/utf8.h"
#include "settings/ini_document.h"
#include "settings/stored_fields.h"
#include "settings/text_encoding.h"

namespace {

// A value the format keeps exactly: UTF-8 on one line, no blanks or quotes at its
// ends.
std::string StorableValue(std::string_view bytes) {
  std::string value;
  for (const char c : DecodeLine(bytes)) {
    if (c != '\r' && c != '\n') {
      value += c;
    }
  }
  while (!value.empty() &&
         (value.front() == ' ' || value.front() == '\t' || value.front() == '"' || value.front() == '\'')) {
    value.erase(0, 1);
  }
  while (!value.empty() &&
         (value.back() == ' ' || value.back() == '\t' || value.back() == '"' || value.back() == '\'')) {
    value.pop_back();
  }
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  IniDocument document = IniDocument::Parse(std::string(bytes));
  // Any file but a UTF-16 one comes back byte for byte: every line keeps its bytes.
  if (!bytes.starts_with("\xFF\xFE") && document.Serialize() != bytes) {
    __builtin_trap();
  }

  const std::string value = StorableValue(bytes.substr(0, 64));
  for (const StoredFieldInfo& field : kStoredFields) {
    document.Write(kSettingsSection, field.key, value);
  }
  const IniDocument reread = IniDocument::Parse(document.Serialize());
  for (const StoredFieldInfo& field : kStoredFields) {
    if (reread.Read(kSettingsSection, field.key) != document.Read(kSettingsSection, field.key) ||
        document.Read(kSettingsSection, field.key) !=
            std::string(FirstCharacters(value, IniDocument::kMaxValueLength))) {
      __builtin_trap();
    }
  }
  return 0;
}
