/*
 * Reads the JSON text a page script answered with and turns it into the results the browser port
 * hands on. ScriptAnswer::Parse takes one flat object of strings, booleans and nulls and insists
 * on a boolean ok. The functions after it call CheckSucceeded before they read a member, so a
 * failure in the page surfaces as a PageError with the page's message. Malformed answers end in a
 * PageError too, through Refuse.
 */
#include "browser/script_answer.h"

#include <charconv>
#include <cstddef>

#include "core/errors.h"
#include "core/utf8.h"

namespace {

// Beyond any answer of ours (a page's whole text included).
constexpr std::size_t kLongestAnswer = 64 * 1024 * 1024;

[[noreturn]] void Refuse(std::string_view why) { throw PageError("Sayfanın yanıtı okunamadı: " + std::string(why)); }

// A single forward pass over a view, which must outlive the reader. The position never passes the
// end of the text, and the length checks rely on that.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  void SkipSpace() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r')) {
      ++pos_;
    }
  }
  [[nodiscard]] bool AtEnd() const { return pos_ == text_.size(); }
  [[nodiscard]] bool Peek(char c) {
    SkipSpace();
    return pos_ < text_.size() && text_[pos_] == c;
  }
  [[nodiscard]] bool Next(char c) {
    if (!Peek(c)) {
      return false;
    }
    ++pos_;
    return true;
  }
  void Expect(char c, std::string_view what) {
    if (!Next(c)) {
      Refuse(std::string(what) + " yok");
    }
  }
  // Matches a prefix only: in "truest" it takes "true", and the caller then refuses the rest
  // because neither a comma nor a brace follows.
  [[nodiscard]] bool Word(std::string_view word) {
    SkipSpace();
    if (text_.substr(pos_, word.size()) == word) {
      pos_ += word.size();
      return true;
    }
    return false;
  }

  // A string, its opening quote next.
  std::string String() {
    Expect('"', "metin");
    std::string out;
    while (true) {
      if (pos_ >= text_.size()) {
        Refuse("metin bitmeden yanıt bitti");
      }
      const char c = text_[pos_++];
      if (c == '"') {
        return out;
      }
      // The cast matters where char is signed: bytes of multi-byte characters would be negative
      // there and be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) {
        Refuse("metinde kaçışsız denetim karakteri");
      }
      if (c != '\\') {
        // Bytes are copied one by one without decoding, which is enough because Parse has checked
        // the whole text as UTF-8.
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) {
        Refuse("metin bitmeden yanıt bitti");
      }
      switch (const char e = text_[pos_++]) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u':
          AppendUtf8(out, Escaped());
          break;
        default:
          Refuse("metinde geçersiz kaçış");
      }
    }
  }

 private:
  // After "\u": the character, a surrogate pair's two halves together.
  char32_t Escaped() {
    const char32_t first = Hex4();
    // A low half may not come first, and a high half must be followed by a low one; a lone half
    // has no UTF-8 form.
    if (first >= 0xDC00 && first <= 0xDFFF) {
      Refuse("metinde eşsiz vekil");
    }
    if (first < 0xD800 || first > 0xDBFF) {
      return first;
    }
    if (text_.substr(pos_, 2) != "\\u") {
      Refuse("metinde eşsiz vekil");
    }
    pos_ += 2;
    const char32_t second = Hex4();
    if (second < 0xDC00 || second > 0xDFFF) {
      Refuse("metinde eşsiz vekil");
    }
    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
    return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
  }

  char32_t Hex4() {
    if (text_.size() - pos_ < 4) {
      Refuse("metinde geçersiz kaçış");
    }
    char32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[pos_++];
      char32_t digit = 0;
      if (c >= '0' && c <= '9') {
        digit = static_cast<char32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        digit = static_cast<char32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        digit = static_cast<char32_t>(c - 'A' + 10);
      } else {
        Refuse("metinde geçersiz kaçış");
      }
      value = value * 16 + digit;
    }
    return value;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

ScriptAnswer ScriptAnswer::Parse(std::string_view json) {
  // The length is tested first, so an oversized answer is not scanned at all.
  if (json.size() > kLongestAnswer) {
    Refuse("çok uzun");
  }
  if (!IsValidUtf8(json)) {
    Refuse("UTF-8 değil");
  }
  Reader reader(json);
  reader.Expect('{', "nesne");
  ScriptAnswer answer;
  if (!reader.Next('}')) {
    do {
      std::string name = reader.String();
      reader.Expect(':', "':'");
      Value value;
      // Numbers, arrays and nested objects match no branch and are refused, which is why the page
      // scripts send counts and times as strings.
      if (reader.Word("true")) {
        value.literal = "true";
      } else if (reader.Word("false")) {
        value.literal = "false";
      } else if (reader.Word("null")) {
        value.literal = "null";
      } else if (reader.Peek('"')) {
        value.text = reader.String();
      } else {
        Refuse("'" + name + "' ne metin ne doğru/yanlış ne null");
      }
      // Refused rather than letting one of the two win, so that a member has a single meaning.
      if (!answer.members_.emplace(std::move(name), std::move(value)).second) {
        Refuse("bir üye iki kez var");
      }
    } while (reader.Next(','));
    reader.Expect('}', "'}'");
  }
  reader.SkipSpace();
  if (!reader.AtEnd()) {
    Refuse("nesneden sonra fazlası var");
  }
  const auto ok = answer.members_.find("ok");
  // An empty object parses up to here and fails for want of ok; the string "true" is refused as
  // well.
  if (ok == answer.members_.end() || ok->second.text || ok->second.literal == "null") {
    Refuse("'ok' doğru/yanlış değil");
  }
  answer.ok_ = ok->second.literal == "true";
  return answer;
}

// A missing member and a null one both give nothing, while true or false under this name throws,
// since the caller expected text.
std::optional<std::string> ScriptAnswer::String(std::string_view name) const {
  const auto member = members_.find(name);
  if (member == members_.end() || member->second.literal == "null") {
    return std::nullopt;
  }
  if (!member->second.text) {
    Refuse("'" + std::string(name) + "' metin değil");
  }
  return member->second.text;
}

void CheckSucceeded(const ScriptAnswer& answer) {
  if (!answer.Ok()) {
    throw PageError(answer.String("error").value_or("Sayfa işlemi yapamadı"));
  }
}

PressResult PressResultOf(const ScriptAnswer& answer) {
  CheckSucceeded(answer);
  // A missing text or an unknown name ends in a PageError, so no outcome is made up for it.
  const auto outcome = PressOutcomeNamed(answer.String("text").value_or(""));
  if (!outcome) {
    throw PageError("Sayfa işlemi yapamadı");
  }
  return {*outcome, answer.String("detail").value_or("")};
}

bool FormSentOf(const ScriptAnswer& answer) {
  CheckSucceeded(answer);
  // Any other text, "elsewhere" included, and null count as not sent.
  return answer.String("text") == "sent";
}

std::optional<std::string> FormActionOf(const ScriptAnswer& answer) {
  CheckSucceeded(answer);
  return answer.String("text");
}

std::optional<BrowserPort::PageText> PageTextOf(const ScriptAnswer& answer) {
  CheckSucceeded(answer);
  auto shown = answer.String("text");
  // Null text means the document had no body, which is not the same as a page whose text is empty.
  if (!shown) {
    return std::nullopt;
  }
  // The page's own figure, read whatever the program's locale writes decimals as.
  const std::string took = answer.String("took").value_or("0");
  double took_ms = 0;
  // If the figure does not parse, the time stays 0 and the page's text is still returned.
  std::from_chars(took.data(), took.data() + took.size(), took_ms);
  return BrowserPort::PageText{std::move(*shown), answer.String("whole").value_or(""),
                               answer.String("mark").value_or(""), took_ms};
}
