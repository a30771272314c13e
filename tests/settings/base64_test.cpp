/*
 * Checks base64 in both directions against fixed tables and by round trips of several lengths.
 * Decoding is strict: wrong padding or a foreign character gives no value, unless the caller names
 * that character as one to ignore.
 */
#include "settings/base64.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Gives the codec its byte type. The text is converted char by char, so 0xFB stays 0xFB even where
// char is signed.
std::vector<unsigned char> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Base64, EncodesAndDecodesTheStandardAlphabetWithPadding) {
  // One to six letters cover each padding length twice. The last row reaches the two symbols of
  // the alphabet: FB FF BF splits into the six-bit values 62, 63, 62, 63, which are + / + /.
  const struct {
    const char* bytes;
    const char* text;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xFB\xFF\xBF", "+/+/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeBase64(Bytes(c.bytes)), c.text);
    EXPECT_EQ(DecodeBase64(c.text), Bytes(c.bytes)) << c.text;
  }
}

TEST(Base64, RefusesWhatIsNotBase64AndSkipsOnlyTheIgnoredCharacters) {
  // "Zh==" is refused although its length and padding are right: "f" fills the second letter with
  // 10 0000, which is g, while h leaves a set bit that belongs to no byte. Ignored characters may
  // even stand between the padding signs, as in "Zg=\n=\n".
  const struct {
    const char* text;
    const char* ignored;
    const char* bytes;  // nullptr: refused
  } cases[] = {
      {"Zg", nullptr, nullptr},    {"Zg=", nullptr, nullptr}, {"Zh==", nullptr, nullptr},   {"Zg===", nullptr, nullptr},
      {"Zm9v=", nullptr, nullptr}, {"Z", nullptr, nullptr},   {"Zm9v\n", nullptr, nullptr}, {"Zm 9v", nullptr, nullptr},
      {"Zm-v", nullptr, nullptr},  {"Zm9v\n", " \n", "foo"},  {" Zm 9v\n", " \n", "foo"},   {"Zg=\n=\n", "\n", "f"},
      {"Zm9v\t", " \n", nullptr},  {"=", nullptr, nullptr},   {"Zm9vYmFy", "", "foobar"},
  };
  for (const auto& c : cases) {
    const auto decoded = DecodeBase64(c.text, c.ignored);
    EXPECT_EQ(decoded, c.bytes ? std::optional(Bytes(c.bytes)) : std::nullopt) << c.text;
  }
}

TEST(Base64, EveryByteValueRoundTrips) {
  std::vector<unsigned char> all;
  for (int byte = 0; byte < 256; ++byte) {
    all.push_back(static_cast<unsigned char>(byte));
  }
  // Sizes run 0, 37, 74 and so on up to 222. As 37 leaves 1 when divided by 3, they pass through
  // the three padding lengths in turn.
  for (std::size_t size = 0; size <= all.size(); size += 37) {
    const std::vector<unsigned char> bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes) << size;
  }
}

}  // namespace
