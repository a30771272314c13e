/*
 * Checks the case rule for key names twice: through the settings document, by looking up a key
 * under another spelling, and directly on single characters. Both tables rest on mapping one
 * character to one upper-case character with no language setting, which matters most for the
 * Turkish forms of i.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/case_fold.h"
#include "settings/ini_document.h"

namespace {

// Key names compare as Windows compares profile names, without regard to any
// language: the same answers on every system, so that a file moved between them
// keeps its keys.
TEST(CaseFold, KeyNamesCompareWithoutRegardToCaseOrLanguage) {
  // Both "ı" and "i" become "I" and so match, while "İ" stays itself and matches neither. That is
  // why "Şifre" is not found as "şİFRE". One character never becomes two, so "ß" is not "SS".
  const struct {
    const char* written;
    const char* asked;
    bool found;
  } cases[] = {
      {"Kullanıcı", "KULLANICI", true},
      {"Kullanıcı", "kullanıcı", true},
      {"KULLANICI", "kullanici", true},
      {"Ürün", "ÜRÜN", true},
      {"ürün", "Ürün", true},
      {"Şifre", "şİFRE", false},
      {"Şifre", "şifre", true},
      {"ŞİFRE", "Şİfre", true},
      {"İ", "i", false},
      {"İ", "ı", false},
      {"ı", "i", true},
      {"ç", "Ç", true},
      {"ğ", "Ğ", true},
      {"Ö", "ö", true},
      {"ß", "SS", false},
      {"Σ", "σ", true},
      {"Ω", "ω", true},
      {"Ü", "U", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.written) + " asked as " + c.asked);
    // A new document with a single key for each case, so no other key can answer the lookup.
    const IniDocument file = IniDocument::Parse(std::string("[Velmora]\n") + c.written + "=x\n");
    EXPECT_EQ(file.Read("Velmora", c.asked).has_value(), c.found);
  }
}

TEST(CaseFold, UpperCaseIsTheSameEverywhere) {
  const struct {
    char32_t code;
    char32_t upper;
  } cases[] = {
      {U'a', U'A'}, {U'ı', U'I'}, {U'i', U'I'}, {U'İ', U'İ'}, {U'I', U'I'}, {U'ş', U'Ş'},
      {U'ü', U'Ü'}, {U'ö', U'Ö'}, {U'ç', U'Ç'}, {U'ğ', U'Ğ'}, {U'1', U'1'}, {U'€', U'€'},
  };
  for (const auto& c : cases) {
    // Compared as numbers, so that a failure prints the code points.
    EXPECT_EQ(static_cast<std::uint32_t>(UpperCase(c.code)), static_cast<std::uint32_t>(c.upper))
        << static_cast<std::uint32_t>(c.code);
  }
}

}  // namespace
