/*
 * Checks how a password is stored on Windows, first as text alone and then through the settings
 * file. ProtectPassword makes a marked text that UnprotectPassword opens again, both given the
 * path of the settings file. OpenedText folds the outcome into one string, the password or a
 * bracketed reason, so a test compares a single value; it also expects the password to be empty
 * after a failure.
 */
#include "settings/password_protection.h"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "settings/ini_document.h"
#include "settings/settings_store.h"
#include "tests/settings/folder_test.h"
#include "tests/settings/opened_text.h"

namespace {

using PasswordProtection = FolderTest;

std::string Opened(std::string_view stored, const std::string& settings_file) {
  return OpenedText(UnprotectPassword(stored, settings_file));
}

TEST_F(PasswordProtection, RoundTripsAndNeverShowsThePassword) {
  const std::string file = folder + "\\Velmora.ini";
  const std::string stored = ProtectPassword("gizli şifre \"1\"", file);
  EXPECT_TRUE(stored.starts_with("velmora-sealed:w1:")) << stored;
  EXPECT_EQ(stored.find("gizli"), std::string::npos);
  EXPECT_EQ(Opened(stored, file), "gizli şifre \"1\"");
  EXPECT_NE(ProtectPassword("gizli şifre \"1\"", file), stored);
  EXPECT_EQ(Opened(ProtectPassword("", file), file), "");
  // A text without the marker is taken as the password itself.
  EXPECT_EQ(Opened("eski şifre", file), "eski şifre");
}

TEST_F(PasswordProtection, ATamperedCutOrForeignValueOpensToNothing) {
  const std::string file = folder + "\\Velmora.ini";
  std::string tampered = ProtectPassword("gizli", file);
  // In the sealed bytes and their signature, at the end.
  const std::size_t sealed = tampered.size() - 10;
  // Swapping in A or B changes the character whatever it was, yet leaves the text well formed.
  // That is why the answer is "<other key>" and not "<damaged>".
  tampered[sealed] = tampered[sealed] == 'A' ? 'B' : 'A';
  EXPECT_EQ(Opened(tampered, file), "<other key>");

  const std::string long_one = ProtectPassword(std::string(1400, 'p'), file);
  // Without this the cut below might remove nothing, and the whole text would open.
  ASSERT_GT(long_one.size(), IniDocument::kMaxValueLength);
  EXPECT_EQ(Opened(long_one.substr(0, IniDocument::kMaxValueLength), file), "<damaged>");
  EXPECT_EQ(Opened("velmora-sealed:w1:!!!", file), "<damaged>");
  EXPECT_EQ(Opened("velmora-sealed:w1:", file), "<damaged>");
  // Sealed on Debian: never taken for a password in plain text.
  EXPECT_EQ(Opened("velmora-sealed:1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", file),
            "<other key>");
}

TEST_F(PasswordProtection, ProtectedLengthIsNeverShorterThanTheStoredText) {
  const std::string file = folder + "\\Velmora.ini";
  for (const std::size_t size : {0u, 1u, 15u, 16u, 17u, 100u, 333u, 1000u, 2000u}) {
    // ProtectedLength is an upper bound here, not the exact length, so a shorter stored text is
    // fine.
    EXPECT_LE(ProtectPassword(std::string(size, 'p'), file).size(), ProtectedLength(size)) << size;
  }
  // A password of a thousand bytes can be stored.
  EXPECT_LE(ProtectedLength(1000), IniDocument::kMaxValueLength);
}

TEST_F(PasswordProtection, TheSettingsFileHoldsThePasswordProtected) {
  const std::string file = folder + "\\Velmora.ini";
  {
    StoredTexts texts;
    texts[StoredField::User] = "ayşe";
    texts[StoredField::Password] = "gizli şifre";
    WriteStoredFields(file, texts);
  }
  const std::string bytes = ReadWholeFile(file);
  EXPECT_EQ(bytes.find("gizli"), std::string::npos);
  EXPECT_NE(bytes.find("Şifre=velmora-sealed:w1:"), std::string::npos) << bytes;
  {
    // A new StoredTexts, so the values compared can come only from the file.
    StoredTexts texts;
    EXPECT_EQ(ReadStoredFields(file, texts), std::nullopt);
    EXPECT_EQ(texts[StoredField::Password], "gizli şifre");
    EXPECT_EQ(texts[StoredField::User], "ayşe");
  }
  {
    StoredTexts texts;
    // The limit holds for the stored text, and the marker alone takes a password of this length
    // past it. The refused save must leave the earlier file as it was, which the last check
    // compares byte for byte.
    texts[StoredField::Password] = std::string(IniDocument::kMaxValueLength, 'p');
    EXPECT_THROW(WriteStoredFields(file, texts), WriteError);
  }
  EXPECT_EQ(ReadWholeFile(file), bytes);
}

}  // namespace
