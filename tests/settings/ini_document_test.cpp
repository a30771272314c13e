#include "settings/ini_document.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "core/errors.h"

namespace {

using namespace std::string_literals;
using Value = std::optional<std::string>;

struct ReadCase {
  std::string file;
  std::string section;
  std::string key;
  Value value;

  friend std::ostream& operator<<(std::ostream& out, const ReadCase& c) { return out << c.section << "/" << c.key; }
};

class IniRead : public testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FindsTheValue) {
  EXPECT_EQ(IniDocument::Parse(GetParam().file).Read(GetParam().section, GetParam().key), GetParam().value);
}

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
                    ReadCase{"\xEF\xBB\xBF[Velmora]\nBekle=3\n", "Velmora", "Bekle", "3"},
                    // Each line in its own encoding: a stray byte of code page 1254 in a
                    // comment leaves the UTF-8 lines around it UTF-8.
                    ReadCase{"; eski \xFC\n[Velmora]\nKullanıcı=ayşe\n", "Velmora", "Kullanıcı", "ayşe"},
                    ReadCase{"\xEF\xBB\xBF; \xFC\n[Velmora]\nŞifre=çok\n", "Velmora", "Şifre", "çok"},
                    ReadCase{"[Velmora]\nÜrün=ürün\nKullan\xFD"
                             "c\xFD=\xDE"
                             "ahin\n",
                             "Velmora", "Kullanıcı", "Şahin"},
                    // A key of ours in UTF-8 is ours, whatever bytes its value has (a
                    // Windows editor's "ş" as code page 1254).
                    ReadCase{"[Velmora]\nŞifre=Gizli-1234\xFE\n", "Velmora", "Şifre", "Gizli-1234ş"},
                    ReadCase{"[Velmora]\r\nKullanıcı=\xDE"
                             "ahin\r\n",
                             "Velmora", "Kullanıcı", "Şahin"},
                    // Half a UTF-16 character at the end is no part of the value.
                    ReadCase{"\xFF\xFE[\0V\0]\0\n\0a\0=\0b\0\x41"s, "V", "a", "b"}));

TEST(IniDocument, CutsLongValuesTo2047Characters) {
  const std::string long_value = std::string(1000, 'a') + std::string(2000, 'b');
  const auto document = IniDocument::Parse("[Velmora]\nÜrün=" + long_value + "\n");
  EXPECT_EQ(document.Read("Velmora", "Ürün"), long_value.substr(0, 2047));

  std::string turkish;
  for (int i = 0; i < 2100; ++i) {
    turkish += "ş";
  }
  const auto read = IniDocument::Parse("[Velmora]\nÜrün=" + turkish + "\n").Read("Velmora", "Ürün");
  EXPECT_EQ(read, turkish.substr(0, 2047 * 2));
}

TEST(IniDocument, WritingChangesOnlyTheKeysLines) {
  const std::string original =
      "; kept as it is\r\n[Diğer]\r\nBekle=99\r\n\r\n[VELMORA]\r\n  bekle = 5 \r\nx=y\r\n\r\n; son\r\n[Son]\r\na=b";
  IniDocument document = IniDocument::Parse(original);
  document.Write("Velmora", "Bekle", "10");
  document.Write("Velmora", "Limit", "150");
  EXPECT_EQ(document.Serialize(),
            "; kept as it is\r\n[Diğer]\r\nBekle=99\r\n\r\n[VELMORA]\r\nBekle=10\r\nx=y\r\nLimit=150\r\n\r\n; son\r\n"
            "[Son]\r\na=b");
}

// A file written in the Windows code page, by the Windows version or by Windows'
// own profile functions, comes back byte for byte when its values are written
// unchanged.
TEST(IniDocument, WritingAValueAlreadyThereKeepsItsLine) {
  const std::string original =
      "[Velmora]\r\nKullan\xFD"
      "c\xFD=I\xFE\xFDl\r\n  limit = \"5\" \r\n\xDE"
      "ifre=\r\n";
  IniDocument document = IniDocument::Parse(original);
  ASSERT_EQ(document.Read("Velmora", "Kullanıcı"), "Işıl");
  const std::vector<IniDocument::Entry> same = {{"Kullanıcı", "Işıl"}, {"Limit", "5"}, {"Şifre", ""}};
  document.WriteKeys("Velmora", same);
  EXPECT_EQ(document.Serialize(), original);
  document.Write("Velmora", "Limit", "6");
  EXPECT_EQ(document.Serialize(),
            "[Velmora]\r\nKullan\xFD"
            "c\xFD=I\xFE\xFDl\r\nLimit=6\r\n\xDE"
            "ifre=\r\n");
}

TEST(IniDocument, AddsAMissingSectionAtTheEnd) {
  IniDocument document = IniDocument::Parse("[Başka]\na=b");
  document.Write("Velmora", "Bekle", "10");
  document.Write("Velmora", "Ürün", "http://");
  EXPECT_EQ(document.Serialize(), "[Başka]\na=b\n[Velmora]\nBekle=10\nÜrün=http://\n");

  IniDocument empty;
  empty.Write("Velmora", "Şifre", "");
  EXPECT_EQ(empty.Serialize(), "[Velmora]\nŞifre=\n");
  EXPECT_EQ(IniDocument::Parse(empty.Serialize()).Read("Velmora", "Şifre"), "");
}

// A file that ends in a carriage return alone (saved by an editor of old Mac
// habits, or cut short): its last line is read as the others are, so written keys
// land in the section and come back.
TEST(IniDocument, ALastLineEndingInACarriageReturnIsStillALine) {
  for (const std::string& file : {"[Velmora\r"s, "[Velmora]\r"s, "[Velmora]\nBekle=3\r"s, "[Velmora]\r\nBekle=3\r"s,
                                  "\xFF\xFE[\0V\0e\0l\0m\0o\0r\0a\0\r\0"s}) {
    IniDocument document = IniDocument::Parse(file);
    document.Write("Velmora", "Bekle", "10");
    document.Write("Velmora", "Limit", "5");
    const IniDocument again = IniDocument::Parse(document.Serialize());
    EXPECT_EQ(again.Read("Velmora", "Bekle"), "10") << testing::PrintToString(file);
    EXPECT_EQ(again.Read("Velmora", "Limit"), "5") << testing::PrintToString(file);
  }
  EXPECT_EQ(IniDocument::Parse("[Velmora]\nBekle=3\r"s).Read("Velmora", "Bekle"), "3");
}

TEST(IniDocument, WritesBackInTheEncodingItRead) {
  const std::string utf16("\xFF\xFE[\0V\0]\0\n\0a\0=\0\xFC\0\n\0", 18);
  IniDocument document = IniDocument::Parse(utf16);
  document.Write("V", "b", "ğ");
  EXPECT_EQ(document.Serialize(), std::string("\xFF\xFE[\0V\0]\0\n\0a\0=\0\xFC\0\n\0b\0=\0\x1F\x01\n\0", 26));

  // A UTF-8 key whose value is code page 1254 is that key's line, and is replaced.
  IniDocument mixed = IniDocument::Parse("[Velmora]\nŞifre=Gizli\xFE\n");
  mixed.Write("Velmora", "Şifre", "mühürlü");
  EXPECT_EQ(mixed.Serialize(), "[Velmora]\nŞifre=mühürlü\n");

  // Lines of code page 1254 keep their bytes; the lines written are UTF-8.
  IniDocument cp1254 = IniDocument::Parse("[V]\na=\xFC\n");
  cp1254.Write("V", "b", "ğ");
  EXPECT_EQ(cp1254.Serialize(), "[V]\na=\xFC\nb=ğ\n");

  IniDocument windows = IniDocument::Parse(
      "[Velmora]\r\nKullan\xFD"
      "c\xFD=\xDE"
      "ahin\r\n; \xFE\r\n");
  windows.Write("Velmora", "Kullanıcı", "ayşe");
  EXPECT_EQ(windows.Serialize(), "[Velmora]\r\nKullanıcı=ayşe\r\n; \xFE\r\n");
}

TEST(IniDocument, AFileThatIsNotUtf16ComesBackByteForByte) {
  for (const std::string& file :
       {""s, "\n"s, "\r"s, "a\r\r\nb"s, "[V]\na=\xFC"s, "\xEF\xBB\xBF"s, "\xEF\xBB\xBF[V]\r\na=\xC3\n\xFF"s,
        "[V]\0\na=\xED\xA0\x80\n"s, "\xFE\xFF[\0V\0]\0"s}) {
    EXPECT_EQ(IniDocument::Parse(file).Serialize(), file) << testing::PrintToString(file);
  }
}

TEST(IniDocument, DropsTheOddLastByteOfAUtf16File) {
  IniDocument document = IniDocument::Parse("\xFF\xFE[\0V\0]\0\n\0a\0=\0b\0\x41"s);
  document.Write("V", "c", "d");
  EXPECT_EQ(document.Serialize(), "\xFF\xFE[\0V\0]\0\n\0a\0=\0b\0\n\0c\0=\0d\0\n\0"s);
}

// Reading and writing are one pass over the file each: a settings file of a few
// megabytes must not keep the window from opening or closing. The bound is there
// to catch work that grows with the square of the file's lines: a reader that
// rescans the section for each of them takes hours here, a linear one well under
// a second, even under the sanitizers.
TEST(IniDocument, AHugeSectionIsReadAndWrittenInLinearTime) {
  constexpr int kLines = 400000;
  std::string file = "[Diğer]\nx=1\n[Velmora]\n";
  for (int i = 0; i < kLines; ++i) {
    file += (i % 2 == 0 ? "Kullanıcı" : "anahtar") + std::to_string(i) + "=değer\n";
  }
  file += "[Son]\nBekle=9\n";

  const auto start = std::chrono::steady_clock::now();
  IniDocument document = IniDocument::Parse(file);
  for (const char* key : {"Bekle", "Ürün", "Limit", "Kullanıcı", "Şifre"}) {
    EXPECT_EQ(document.Read("Velmora", key), std::nullopt) << key;
    document.Write("Velmora", key, "yeni");
  }
  const IniDocument reread = IniDocument::Parse(document.Serialize());
  EXPECT_EQ(reread.Read("Velmora", "Şifre"), "yeni");
  EXPECT_EQ(reread.Read("Son", "Bekle"), "9");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(IniDocument, RefusesALineBreakInAValue) {
  IniDocument document;
  EXPECT_THROW(document.Write("Velmora", "Ürün", "http://x\n[Velmora]\nŞifre=plain"), WriteError);
  EXPECT_THROW(document.Write("Velmora", "Ürün", "a\rb"), WriteError);
  EXPECT_EQ(document.Serialize(), "");
}

}  // namespace
