/*
 * Holds a settings file as a list of lines, each with its own line end, so that an edit touches
 * only the lines it must. Parse decodes and splits the bytes, Read and Write locate a section
 * header and then a key below it, and Serialize joins the lines and restores the encoding. There
 * is no index: each lookup scans the lines, and a line number is good only until the next
 * insertion.
 */
#include "app/settings/ini_document.h"

#include <clocale>
#include <cwctype>
#include <stdexcept>

#include "core/utf8.h"

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Upper-cases a UTF-8 name character by character, the way Windows compares
// profile names: "kullanıcı" and "KULLANICI" are the same key.
std::u32string FoldCase(std::string_view utf8) {
  // Created once and kept for the life of the process. Naming C.UTF-8 makes the comparison
  // independent of the user's locale; where the system lacks it the handle is null, and names must
  // then match exactly, case included.
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  std::u32string folded;
  // The loop has no step of its own because DecodeUtf8Character moves i past the character it
  // reads.
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t code = DecodeUtf8Character(utf8, i);
    folded += unicode ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(code), unicode)) : code;
  }
  return folded;
}

bool SameName(std::string_view a, std::string_view b) { return FoldCase(a) == FoldCase(b); }

// The name in a header line, or nothing for other lines. Text after the bracket is ignored, and a
// missing "]" is tolerated: "[ Velmora ] x" and "[Velmora" both give "Velmora".
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (!line.starts_with('[')) {
    return std::nullopt;
  }
  line.remove_prefix(1);
  return Trim(line.substr(0, line.find(']')));
}

// A header is never a key, even with "=" inside its brackets. A commented line such as ";Bekle=5"
// gives the name ";Bekle", so a search for "Bekle" passes it by.
std::optional<std::string_view> KeyName(std::string_view line) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos || SectionName(line)) {
    return std::nullopt;
  }
  return Trim(line.substr(0, equals));
}

// Expects a line that KeyName accepted, since it relies on the "=". Blanks go before quotes, so
// blanks inside quotes survive: `Bekle = " 10 "` gives " 10 ". A single quote mark on its own is
// kept as the value.
std::string_view ValueOf(std::string_view line) {
  std::string_view value = Trim(line.substr(line.find('=') + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes) {
  DecodedText decoded = DecodeText(bytes);
  IniDocument document;
  document.encoding_ = decoded.encoding;
  std::string_view text = decoded.utf8;
  // "a=1\r\nb=2" becomes "a=1" with end "\r\n" and "b=2" with an empty end. A "\r" counts as part
  // of the line end only before "\n"; elsewhere it stays in the text, so that Serialize can put it
  // back.
  while (!text.empty()) {
    const auto newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    std::string end = newline == std::string_view::npos ? "" : "\n";
    if (!end.empty() && line.ends_with('\r')) {
      line.remove_suffix(1);
      end = "\r\n";
    }
    document.lines_.push_back({std::string(line), end});
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
  }
  return document;
}

std::optional<std::size_t> IniDocument::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (const auto name = SectionName(lines_[i].text); name && SameName(*name, section)) {
      return i;
    }
  }
  return std::nullopt;
}

// One past the section's last line: the index of the next header, or the number of lines for the
// last section.
std::size_t IniDocument::SectionEnd(std::size_t header) const {
  std::size_t end = header + 1;
  while (end < lines_.size() && !SectionName(lines_[end].text)) {
    ++end;
  }
  return end;
}

std::optional<std::size_t> IniDocument::FindKey(std::size_t header, std::string_view key) const {
  // The first match wins, so a repeated key further down is neither read nor changed.
  for (std::size_t i = header + 1; i < SectionEnd(header); ++i) {
    if (const auto name = KeyName(lines_[i].text); name && SameName(*name, key)) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::Read(std::string_view section, std::string_view key) const {
  const auto header = FindSection(section);
  const auto line = header ? FindKey(*header, key) : std::nullopt;
  if (!line) {
    return std::nullopt;
  }
  return std::string(FirstCharacters(ValueOf(lines_[*line].text), kMaxValueLength));
}

void IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
  // A line break in a value would turn its remainder into a separate line at the next Parse, where
  // it could pass for another key or a header.
  if (!CanHold(value)) {
    throw std::invalid_argument("a settings value cannot hold a line break");
  }
  std::string text = std::string(key) + "=" + std::string(value);
  auto header = FindSection(section);
  if (!header) {
    InsertLine(lines_.size(), "[" + std::string(section) + "]");
    // The header was just added at the end of the file, so it is the last line.
    header = lines_.size() - 1;
  }
  if (const auto line = FindKey(*header, key)) {
    // Only the text is replaced; the line keeps its own line end. Blanks and quotes around the old
    // value go with it.
    lines_[*line].text = std::move(text);
    return;
  }
  // After the section's last key, so that blank lines and comments before the
  // next section stay where they are.
  std::size_t after = *header;
  for (std::size_t i = *header + 1; i < SectionEnd(*header); ++i) {
    if (KeyName(lines_[i].text)) {
      after = i;
    }
  }
  InsertLine(after + 1, std::move(text));
}

void IniDocument::InsertLine(std::size_t index, std::string text) {
  // A new line takes the line end of the first line that has one, so a file with "\r\n" stays
  // uniform; "\n" serves when there is none.
  std::string end = "\n";
  for (const Line& line : lines_) {
    if (!line.end.empty()) {
      end = line.end;
      break;
    }
  }
  // A last line without a line end gets one first; otherwise "Limit=0" and a new "Bekle=5" would
  // run together as "Limit=0Bekle=5".
  if (index > 0 && lines_[index - 1].end.empty()) {
    lines_[index - 1].end = end;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), Line{std::move(text), end});
}

std::string IniDocument::Serialize() const {
  std::string text;
  for (const Line& line : lines_) {
    text += line.text;
    text += line.end;
  }
  return EncodeText(text, encoding_);
}
