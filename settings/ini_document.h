#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/text_encoding.h"

// A settings file of the Windows private-profile kind: "[section]" lines followed
// by "key=value" lines. Section and key names compare without regard to case;
// blanks around a value, and one pair of quotes around it, are not part of it.
// Each line is read in its own encoding (TextEncoding). Writing a key changes that
// key's line only, and only when its value changes: every other line of the file
// keeps its bytes and its line end.
//
// The document is the file's lines in one piece, and each operation is one pass
// over them at most: a file of any size costs about what reading it costs.
class IniDocument {
 public:
  // Longest value Read gives back, in characters; longer values are cut.
  static constexpr std::size_t kMaxValueLength = 2047;

  IniDocument() = default;
  // Reads a file's bytes in any encoding DecodeText knows.
  [[nodiscard]] static IniDocument Parse(std::string bytes);

  // The key's value in the first section of that name, or nothing when the key is
  // missing. A key with nothing after "=" has the empty value.
  [[nodiscard]] std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  // The keys' values as Read gives them, found in one pass over the file.
  [[nodiscard]] std::vector<std::optional<std::string>> ReadKeys(std::string_view section,
                                                                 std::span<const std::string_view> keys) const;

  // Whether the format can hold the value: it cannot hold a line break.
  [[nodiscard]] static bool CanHold(std::string_view value) {
    return value.find_first_of("\r\n") == std::string_view::npos;
  }

  // Sets the key's value, adding the key (and the section) when missing. The line
  // is written in UTF-8. Throws WriteError for a value the format cannot
  // hold.
  void Write(std::string_view section, std::string_view key, std::string_view value);

  struct Entry {
    std::string_view key;
    std::string_view value;
  };
  // Sets the keys' values as Write does, in one pass over the file; the keys the
  // section lacks are added in the order given. Throws WriteError for a
  // value the format cannot hold, and then changes nothing.
  void WriteKeys(std::string_view section, std::span<const Entry> entries);

  // The file's bytes, in the encoding it was read in.
  [[nodiscard]] std::string Serialize() const;

 private:
  // Adds lines before the one that begins at `at`, ending as the file's lines do.
  void InsertLines(std::size_t at, std::span<const std::string> texts);

  std::string lines_;
  TextEncoding encoding_ = TextEncoding::Utf8;
};
