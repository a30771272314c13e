/*
 * Reads, checks, writes and cuts UTF-8. IsValidUtf8 is built on DecodeUtf8Character, so both agree
 * on what is ill-formed. AppendUtf8 is the way back from a code point to bytes, while
 * FirstCharacters finds its cut by looking at lead bytes without decoding.
 */
#include "core/utf8.h"

namespace {

bool InRange(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

}  // namespace

char32_t DecodeUtf8Character(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) {
    return lead;
  }
  std::size_t length = 0;
  char32_t code = 0;
  // The second byte's range is narrower for some leads: it rules out overlong
  // forms, surrogates and code points above U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2, code = lead & 0x1Fu;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3, code = lead & 0x0Fu;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4, code = lead & 0x07u;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    // Continuation bytes, 0xC0, 0xC1 and 0xF5 upward start no character. The index has already
    // moved past the byte, so a caller's loop still advances.
    return kReplacementCharacter;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (i >= text.size()) {
      return kReplacementCharacter;
    }
    const auto next = static_cast<unsigned char>(text[i]);
    if (!InRange(next, low, high)) {
      // The index stays on the byte that did not fit: E2 82 41 gives U+FFFD, then 'A'.
      return kReplacementCharacter;
    }
    // The narrower range holds for the second byte alone; later ones may be anything from 0x80 to
    // 0xBF.
    low = 0x80;
    high = 0xBF;
    // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    code = (code << 6) | (next & 0x3Fu);
    ++i;
  }
  return code;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    // U+FFFD itself takes three bytes; a replacement made for bad input takes fewer
    // or stops on a byte that is not its own.
    if (DecodeUtf8Character(text, i) == kReplacementCharacter && text.substr(start, i - start) != "\xEF\xBF\xBD") {
      return false;
    }
  }
  return true;
}

// Expects a code point such as the decoder returns; its range is not checked here. U+00E9 takes
// the second branch and becomes C3 A9.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string_view FirstCharacters(std::string_view utf8, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted. The cut falls on the
    // lead byte after the last wanted character: with count 2, "aéb" is cut at index 3.
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && seen++ == count) {
      return utf8.substr(0, i);
    }
  }
  return utf8;
}
