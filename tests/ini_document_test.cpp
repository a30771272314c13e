/*
 * Checks the settings file parser and writer on whole files held in strings. Parse takes UTF-8,
 * UTF-16 LE or code page 1254 text, Read looks up a key in a section, and Write followed by
 * Serialize must leave the other lines as they were. The first test runs over a table of files;
 * the others trace longer values, edits, encodings and refused input.
 */
#include "app/settings/ini_document.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace {

using Value = std::optional<std::string>;

struct ReadCase {
  std::string file;
  std::string section;
  std::string key;
  // nullopt stands for a key that is not found, while an empty string is a key with nothing after
  // its '='.
  Value value;

  // GoogleTest prints a failing parameter with this operator, so a failure shows section and key.
  friend std::ostream& operator<<(std::ostream& out, const ReadCase& c) { return out << c.section << "/" << c.key; }
};

class IniRead : public testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FindsTheValue) {
  EXPECT_EQ(IniDocument::Parse(GetParam().file).Read(GetParam().section, GetParam().key), GetParam().value);
}

// Names match without regard to case, and KULLANICI also finds Kullanıcı. Of repeated keys the
// first wins: 1, 2 and 3 read as 1. Quotes are taken off as a matching pair and protect the spaces
// inside; a mixed pair stays in the value. A key above the first section belongs to none.
INSTANTIATE_TEST_SUITE_P(
    Files, IniRead,
    testing::Values(ReadCase{"", "Velmora", "Bekle", std::nullopt},
                    ReadCase{"[Velmora]\nBekle=10\n", "Velmora", "Bekle", "10"},
                    ReadCase{"[velmora]\r\nbekle=7\r\n", "VELMORA", "BEKLE", "7"},
                    ReadCase{"[Velmora]\nKULLANICI=ali\n", "Velmora", "Kullanıcı", "ali"},
                    ReadCase{"[Velmora]\nürün=x\n", "Velmora", "Ürün", "x"},
                    ReadCase{"[Velmora]\n  Limit  =  12,5 \t\n", "Velmora", "Limit", "12,5"},
                    ReadCase{"[Velmora]\nÜrün=\"  http://a b \"\n", "Velmora", "Ürün", "  http://a b "},
                    ReadCase{"[Velmora]\nÜrün='x'\n", "Velmora", "Ürün", "x"},
                    ReadCase{"[Velmora]\nÜrün=\"x'\n", "Velmora", "Ürün", "\"x'"},
                    ReadCase{"[Velmora]\nBekle=\n", "Velmora", "Bekle", ""},
                    ReadCase{"[Velmora]\nBekle\n", "Velmora", "Bekle", std::nullopt},
                    ReadCase{"Bekle=1\n[Velmora]\n", "Velmora", "Bekle", std::nullopt},
                    ReadCase{"[Diğer]\nBekle=1\n[Velmora]\nBekle=2\n", "Velmora", "Bekle", "2"},
                    ReadCase{"[Velmora]\nBekle=1\nBekle=2\n[Velmora]\nBekle=3", "Velmora", "Bekle", "1"},
                    ReadCase{"[Velmora]\nŞifre=a=b\n", "Velmora", "Şifre", "a=b"},
                    // Files from the Windows version: UTF-16 LE with a mark, or code page 1254.
                    ReadCase{std::string("\xFF\xFE[\0V\0]\0\r\0\n\0\x5E\x01=\0\xFC\0\r\0\n\0", 22), "V", "Ş", "ü"},
                    ReadCase{"[Velmora]\r\nKullan\xFD"
                             "c\xFD=\xDE"
                             "ahin \xFC\r\n",
                             "Velmora", "Kullanıcı", "Şahin ü"},
                    ReadCase{"\xEF\xBB\xBF[Velmora]\nBekle=3\n", "Velmora", "Bekle", "3"}));

TEST(IniDocument, CutsLongValuesTo2047Characters) {
  const std::string long_value = std::string(1000, 'a') + std::string(2000, 'b');
  const auto document = IniDocument::Parse("[Velmora]\nÜrün=" + long_value + "\n");
  // The cut keeps the head: 1000 times 'a', then 1047 times 'b'.
  EXPECT_EQ(document.Read("Velmora", "Ürün"), long_value.substr(0, 2047));

  std::string turkish;
  for (int i = 0; i < 2100; ++i) {
    turkish += "ş";
  }
  const auto read = IniDocument::Parse("[Velmora]\nÜrün=" + turkish + "\n").Read("Velmora", "Ürün");
  // The limit counts characters, not bytes: 2047 letters of two bytes each make 4094 bytes.
  EXPECT_EQ(read, turkish.substr(0, 2047 * 2));
}

TEST(IniDocument, WritingChangesOnlyTheKeysLines) {
  const std::string original =
      "; kept as it is\r\n[Diğer]\r\nBekle=99\r\n\r\n[VELMORA]\r\n  bekle = 5 \r\nx=y\r\n\r\n; son\r\n[Son]\r\na=b";
  IniDocument document = IniDocument::Parse(original);
  // The section is found as [VELMORA], and the line "  bekle = 5 " is replaced whole, so the key
  // takes the caller's spelling and the spaces go.
  document.Write("Velmora", "Bekle", "10");
  // A new key goes after the section's last filled line, ahead of the blank line and the comment,
  // and takes the file's \r\n.
  document.Write("Velmora", "Limit", "150");
  EXPECT_EQ(document.Serialize(),
            "; kept as it is\r\n[Diğer]\r\nBekle=99\r\n\r\n[VELMORA]\r\nBekle=10\r\nx=y\r\nLimit=150\r\n\r\n; son\r\n"
            "[Son]\r\na=b");
}

TEST(IniDocument, AddsAMissingSectionAtTheEnd) {
  IniDocument document = IniDocument::Parse("[Başka]\na=b");
  // The file lacks a final line end, so one has to be added before the new section. The second
  // write then finds that section and adds to it.
  document.Write("Velmora", "Bekle", "10");
  document.Write("Velmora", "Ürün", "http://");
  EXPECT_EQ(document.Serialize(), "[Başka]\na=b\n[Velmora]\nBekle=10\nÜrün=http://\n");

  IniDocument empty;
  empty.Write("Velmora", "Şifre", "");
  EXPECT_EQ(empty.Serialize(), "[Velmora]\nŞifre=\n");
  EXPECT_EQ(IniDocument::Parse(empty.Serialize()).Read("Velmora", "Şifre"), "");
}

TEST(IniDocument, WritesBackInTheEncodingItRead) {
  // The length is given because the text holds null bytes, where a plain C string would end.
  const std::string utf16("\xFF\xFE[\0V\0]\0\n\0a\0=\0\xFC\0\n\0", 18);
  IniDocument document = IniDocument::Parse(utf16);
  document.Write("V", "b", "ğ");
  // The added line is UTF-16 LE as well: ğ is U+011F, stored as 1F 01.
  EXPECT_EQ(document.Serialize(), std::string("\xFF\xFE[\0V\0]\0\n\0a\0=\0\xFC\0\n\0b\0=\0\x1F\x01\n\0", 26));

  IniDocument cp1254 = IniDocument::Parse("[V]\na=\xFC\n");
  cp1254.Write("V", "b", "ğ");
  // Code page 1254 is the exception: the file comes back as UTF-8, including the ü that was read
  // as the single byte FC.
  EXPECT_EQ(cp1254.Serialize(), "[V]\na=ü\nb=ğ\n");
}

TEST(IniDocument, RefusesALineBreakInAValue) {
  IniDocument document;
  // Written as it stands, this value would put a second section line and a Şifre line into the
  // file.
  EXPECT_THROW(document.Write("Velmora", "Ürün", "http://x\n[Velmora]\nŞifre=plain"), std::invalid_argument);
  EXPECT_THROW(document.Write("Velmora", "Ürün", "a\rb"), std::invalid_argument);
  // The check comes before any change: not even the missing section was added.
  EXPECT_EQ(document.Serialize(), "");
}

}  // namespace
