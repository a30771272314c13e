#include "settings/ini_document.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "core/utf8.h"
#include "settings/case_fold.h"

namespace {

constexpr std::string_view kBlanks = " \t";

// One line of the document.
struct Line {
  std::size_t begin;
  std::string_view text;  // without its line end
  std::size_t next;       // where the line after it begins
};

// A carriage return before the line's end is part of the end, also on a last
// line that has no newline: the line added after it completes "\r\n" and must not
// turn the line into another one.
Line LineAt(std::string_view lines, std::size_t begin) {
  const std::size_t newline = lines.find('\n', begin);
  const std::size_t next = newline == std::string_view::npos ? lines.size() : newline + 1;
  std::size_t end = newline == std::string_view::npos ? lines.size() : newline;
  if (end > begin && lines[end - 1] == '\r') {
    --end;
  }
  return {begin, lines.substr(begin, end - begin), next};
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Upper-cases a character: "kullanıcı" and "KULLANICI" are the same key, on
// every system.
char32_t Fold(char32_t code) {
  if (code < 0x80) {
    return code >= 'a' && code <= 'z' ? code - ('a' - 'A') : code;
  }
  return UpperCase(code);
}

std::u32string FoldCase(std::string_view utf8) {
  std::u32string folded;
  for (std::size_t i = 0; i < utf8.size();) {
    folded += Fold(DecodeUtf8Character(utf8, i));
  }
  return folded;
}

// Whether a name on a line of the file is the one `folded` holds. The name is read
// in its own encoding, whatever the rest of its line holds (an editor may have put
// a byte of another code page into the value), a character at a time, so another
// name costs only as much as it has in common with this one.
bool NameIs(std::string_view name, std::u32string_view folded) {
  const bool utf8 = IsValidUtf8(name);
  std::size_t count = 0;
  for (std::size_t i = 0; i < name.size(); ++count) {
    const char32_t code = utf8 ? DecodeUtf8Character(name, i) : Cp1254Character(name[i++]);
    if (count == folded.size() || Fold(code) != folded[count]) {
      return false;
    }
  }
  return count == folded.size();
}

std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (!line.starts_with('[')) {
    return std::nullopt;
  }
  line.remove_prefix(1);
  return Trim(line.substr(0, line.find(']')));
}

// The key of a line that is not a section's header.
std::optional<std::string_view> KeyName(std::string_view line) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) {
    return std::nullopt;
  }
  return Trim(line.substr(0, equals));
}

std::string_view ValueOf(std::string_view line) {
  std::string_view value = Trim(line.substr(line.find('=') + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

// Where the lines of the first section of that name begin, just after its header.
std::optional<std::size_t> FindSection(std::string_view lines, std::string_view section) {
  const std::u32string folded = FoldCase(section);
  for (std::size_t at = 0; at < lines.size();) {
    const Line line = LineAt(lines, at);
    if (const auto name = SectionName(line.text); name && NameIs(*name, folded)) {
      return line.next;
    }
    at = line.next;
  }
  return std::nullopt;
}

struct KeySearch {
  std::vector<std::optional<Line>> lines;  // each key's first line in the section
  std::size_t after_last_key;              // where the section's last key (or its header) ends
};

// The keys' lines in the section whose lines begin at `section_begin`. The whole
// section is read unless every key is found.
KeySearch FindKeys(std::string_view lines, std::size_t section_begin, std::span<const std::string_view> keys) {
  std::vector<std::u32string> folded;
  for (const std::string_view key : keys) {
    folded.push_back(FoldCase(key));
  }
  KeySearch search{std::vector<std::optional<Line>>(keys.size()), section_begin};
  std::size_t missing = keys.size();
  for (std::size_t at = section_begin; at < lines.size() && missing > 0;) {
    const Line line = LineAt(lines, at);
    if (SectionName(line.text)) {
      break;
    }
    if (const auto name = KeyName(line.text)) {
      for (std::size_t k = 0; k < keys.size(); ++k) {
        if (!search.lines[k] && NameIs(*name, folded[k])) {
          search.lines[k] = line;
          --missing;
          break;
        }
      }
      search.after_last_key = line.next;
    }
    at = line.next;
  }
  return search;
}

}  // namespace

IniDocument IniDocument::Parse(std::string bytes) {
  DecodedText decoded = DecodeText(std::move(bytes));
  IniDocument document;
  document.lines_ = std::move(decoded.lines);
  document.encoding_ = decoded.encoding;
  return document;
}

std::optional<std::string> IniDocument::Read(std::string_view section, std::string_view key) const {
  return ReadKeys(section, std::span(&key, 1)).front();
}

std::vector<std::optional<std::string>> IniDocument::ReadKeys(std::string_view section,
                                                              std::span<const std::string_view> keys) const {
  std::vector<std::optional<std::string>> values(keys.size());
  const auto section_begin = FindSection(lines_, section);
  if (!section_begin) {
    return values;
  }
  const KeySearch search = FindKeys(lines_, *section_begin, keys);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (search.lines[k]) {
      const std::string value = DecodeLine(ValueOf(search.lines[k]->text));
      values[k] = std::string(FirstCharacters(value, kMaxValueLength));
    }
  }
  return values;
}

void IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
  const Entry entry{key, value};
  WriteKeys(section, std::span(&entry, 1));
}

void IniDocument::WriteKeys(std::string_view section, std::span<const Entry> entries) {
  for (const Entry& entry : entries) {
    if (!CanHold(entry.value)) {
      throw WriteError("a settings value cannot hold a line break");
    }
  }
  auto section_begin = FindSection(lines_, section);
  if (!section_begin) {
    // Built by appending: for a literal prepended to a temporary string, GCC 12's
    // optimiser reports an overlap in memcpy that cannot happen (-Wrestrict).
    std::string header = "[";
    header.append(section).append("]");
    InsertLines(lines_.size(), std::span(&header, 1));
    section_begin = lines_.size();
  }
  std::vector<std::string_view> keys;
  for (const Entry& entry : entries) {
    keys.push_back(entry.key);
  }
  const KeySearch search = FindKeys(lines_, *section_begin, keys);

  // Changed from the back of the file to its front, so that no change moves a
  // place still to be changed. Missing keys go after the section's last key, past
  // every line replaced, so that blank lines and comments before the next section
  // stay where they are.
  struct Replacement {
    std::size_t begin;
    std::size_t size;
    std::string text;
  };
  std::vector<Replacement> replaced;
  std::vector<std::string> added;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const auto& line = search.lines[k];
    // A line that holds the value already keeps its bytes: its encoding, its
    // spelling of the key, the blanks and quotes around the value.
    if (line && DecodeLine(ValueOf(line->text)) == entries[k].value) {
      continue;
    }
    std::string text(entries[k].key);
    text.append("=").append(entries[k].value);
    if (line) {
      replaced.push_back({line->begin, line->text.size(), std::move(text)});
    } else {
      added.push_back(std::move(text));
    }
  }
  InsertLines(search.after_last_key, added);
  std::sort(replaced.begin(), replaced.end(), [](const auto& a, const auto& b) { return a.begin > b.begin; });
  for (const Replacement& replacement : replaced) {
    lines_.replace(replacement.begin, replacement.size, replacement.text);
  }
}

void IniDocument::InsertLines(std::size_t at, std::span<const std::string> texts) {
  if (texts.empty()) {
    return;
  }
  const std::size_t first_end = lines_.find('\n');
  const std::string_view end = first_end != std::string::npos && first_end > 0 && lines_[first_end - 1] == '\r'
                                   ? std::string_view("\r\n")
                                   : std::string_view("\n");
  std::string inserted;
  if (at == lines_.size() && !lines_.empty() && !lines_.ends_with('\n')) {
    // The last line had no end of its own, or only its carriage return.
    inserted += lines_.ends_with('\r') ? std::string_view("\n") : end;
  }
  for (const std::string& text : texts) {
    inserted += text;
    inserted += end;
  }
  lines_.insert(at, inserted);
}

std::string IniDocument::Serialize() const { return EncodeText(lines_, encoding_); }
