#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings/text_encoding.h"

// A settings file of the Windows private-profile kind: "[section]" lines followed
// by "key=value" lines. Section and key names compare without regard to case;
// blanks around a value, and one pair of quotes around it, are not part of it.
// Writing a key changes that key's line only: every other line of the file, and
// the file's line ends, stay exactly as they were.
class IniDocument {
 public:
  // Longest value Read gives back, in characters; longer values are cut.
  static constexpr std::size_t kMaxValueLength = 2047;

  IniDocument() = default;
  // Reads a file's bytes in any encoding DecodeText knows.
  [[nodiscard]] static IniDocument Parse(std::string_view bytes);

  // The key's value in the first section of that name, or nothing when the key is
  // missing. A key with nothing after "=" has the empty value.
  [[nodiscard]] std::optional<std::string> Read(std::string_view section, std::string_view key) const;

  // Whether the format can hold the value: it cannot hold a line break.
  [[nodiscard]] static bool CanHold(std::string_view value) {
    return value.find_first_of("\r\n") == std::string_view::npos;
  }

  // Sets the key's value, adding the key (and the section) when missing. Throws
  // std::invalid_argument for a value the format cannot hold.
  void Write(std::string_view section, std::string_view key, std::string_view value);

  // The file's bytes, in the encoding it was read in.
  [[nodiscard]] std::string Serialize() const;

 private:
  struct Line {
    std::string text;
    std::string end;  // "\n", "\r\n" or "" for a last line without one
  };

  // Index of the first line of the named section's header, or of the key's line.
  [[nodiscard]] std::optional<std::size_t> FindSection(std::string_view section) const;
  [[nodiscard]] std::optional<std::size_t> FindKey(std::size_t header, std::string_view key) const;
  [[nodiscard]] std::size_t SectionEnd(std::size_t header) const;
  void InsertLine(std::size_t index, std::string text);

  std::vector<Line> lines_;
  TextEncoding encoding_ = TextEncoding::Utf8;
};
