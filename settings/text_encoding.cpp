/*
 * Turns a settings file's bytes into text and back. DecodeText chooses the encoding by the
 * byte-order mark alone, and EncodeText puts that mark back, so the encoding from the first has to
 * be handed to the second. Only UTF-16 is converted as a whole; other bytes pass through
 * untouched, and DecodeLine settles each line's encoding when it is read.
 */
#include "settings/text_encoding.h"

#include <array>
#include <cstdint>
#include <utility>

#include "core/utf8.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

// An odd last byte is half a character, and is left out.
std::string DecodeUtf16Le(std::string_view bytes) {
  std::string out;
  // Low byte first: 5F 01 gives 0x015F. The casts to unsigned char keep a byte from 0x80 up from
  // spreading its sign into the high bits.
  const auto unit_at = [bytes](std::size_t i) {
    return static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
  };
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char16_t unit = unit_at(i);
    // A high surrogate needs a whole second unit after it; the check on i + 3 keeps unit_at inside
    // the bytes.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
      const char16_t low = unit_at(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (low - 0xDC00));
        // Together with the loop's own step this passes both units of the pair.
        i += 2;
        continue;
      }
    }
    // Half a pair on its own is no character and has no valid UTF-8 form, so it is replaced.
    AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacementCharacter : unit);
  }
  return out;
}

std::string EncodeUtf16Le(std::string_view utf8) {
  std::string out(kUtf16LeBom);
  const auto append_unit = [&out](char32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>((unit >> 8) & 0xFF);
  };
  // DecodeUtf8Character moves i past the character it reads, which is why the loop has no step of
  // its own.
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t code = DecodeUtf8Character(utf8, i);
    if (code >= 0x10000) {
      // The reverse of the pairing above: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D
      // give D83D and whose lower ten, 0x200, give DE00.
      append_unit(0xD800 + ((code - 0x10000) >> 10));
      append_unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      append_unit(code);
    }
  }
  return out;
}

// Code page 1254 from 0x80 up: Latin-1 but for the Turkish letters and the
// punctuation block at 0x80-0x9F. Unassigned bytes keep their C1 code points.
constexpr std::array<char16_t, 128> kCp1254 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008D, 0x008E, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x011E, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x0130, 0x015E, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x011F, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0131, 0x015F, 0x00FF,
};

}  // namespace

char32_t Cp1254Character(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  // The table starts at 0x80: byte 0xFE reads entry 0x7E, which is 0x015F.
  return code < 0x80 ? code : kCp1254[code - 0x80];
}

std::string DecodeLine(std::string_view bytes) {
  // Decided for the line as a whole: one invalid sequence makes all its bytes count as code page
  // 1254, even those that would form valid UTF-8.
  if (IsValidUtf8(bytes)) {
    return std::string(bytes);
  }
  std::string out;
  for (const char byte : bytes) {
    AppendUtf8(out, Cp1254Character(byte));
  }
  return out;
}

DecodedText DecodeText(std::string bytes) {
  // UTF-16 is known only by its mark; without one the bytes are taken as lines of the last kind
  // below.
  if (bytes.starts_with(kUtf16LeBom)) {
    return {DecodeUtf16Le(std::string_view(bytes).substr(kUtf16LeBom.size())), TextEncoding::Utf16LittleEndian};
  }
  if (bytes.starts_with(kUtf8Bom)) {
    bytes.erase(0, kUtf8Bom.size());
    return {std::move(bytes), TextEncoding::Utf8WithBom};
  }
  return {std::move(bytes), TextEncoding::Utf8};
}

std::string EncodeText(std::string lines, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf16LittleEndian:
      return EncodeUtf16Le(lines);
    case TextEncoding::Utf8WithBom:
      return lines.insert(0, kUtf8Bom);
    case TextEncoding::Utf8:
      break;
  }
  return lines;
}
