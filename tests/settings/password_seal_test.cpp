/*
 * Checks the sealing of a password under a SecretKey and what UnsealPassword answers for each kind
 * of stored text. Text without the marker is the password itself. A malformed sealed text is
 * damaged, even with no key at hand; a well-formed one gives "no key" for an empty key list and
 * "other key" when none of the keys opens it. Text of another scheme also counts as "other key".
 */
#include "settings/password_seal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/ini_document.h"
#include "tests/settings/opened_text.h"

namespace {

std::string Opened(std::string_view stored, const std::vector<SecretKey>& keys) {
  return OpenedText(UnsealPassword(stored, keys));
}

TEST(PasswordSeal, RoundTripsWithTheSameKeyOnly) {
  const SecretKey key = SecretKey::Generate();
  const SecretKey other = SecretKey::Generate();
  const std::string sealed = SealPassword("gizli şifre \"1\"", key);
  EXPECT_TRUE(IsSealed(sealed));
  EXPECT_EQ(sealed.find("gizli"), std::string::npos);

  EXPECT_EQ(Opened(sealed, {key}), "gizli şifre \"1\"");
  // A key that does not fit is passed over, and the next one is tried.
  EXPECT_EQ(Opened(sealed, {other, key}), "gizli şifre \"1\"");
  EXPECT_EQ(Opened(sealed, {other}), "<other key>");
  EXPECT_EQ(Opened(sealed, {}), "<no key>");
  // Failures read as bracketed texts, so "" here means that an empty password was opened.
  EXPECT_EQ(Opened(SealPassword("", key), {key}), "");
}

TEST(PasswordSeal, EverySaveUsesAFreshNonce) {
  const SecretKey key = SecretKey::Generate();
  // Sealed texts can't be compared to learn whether a password changed; they have to be opened
  // first.
  EXPECT_NE(SealPassword("aynı", key), SealPassword("aynı", key));
}

TEST(PasswordSeal, ATamperedOrMangledValueOpensToNothing) {
  const SecretKey key = SecretKey::Generate();
  std::string sealed = SealPassword("gizli", key);
  // Counted from the end of the marker, so the change falls in the sealed part and the text is
  // still recognised as sealed. Altered bytes and a wrong key give the same answer.
  const std::size_t middle = kSealMarker.size() + (sealed.size() - kSealMarker.size()) / 2;
  sealed[middle] = sealed[middle] == 'A' ? 'B' : 'A';
  EXPECT_EQ(Opened(sealed, {key}), "<other key>");

  // Damaged whether or not there is a key to try.
  for (const std::string& mangled :
       {std::string(kSealMarker), std::string(kSealMarker) + "!!!", std::string(kSealMarker) + "AAAA"}) {
    EXPECT_EQ(Opened(mangled, {key}), "<damaged>") << mangled;
    EXPECT_EQ(Opened(mangled, {}), "<damaged>") << mangled;
  }
}

TEST(PasswordSeal, AValueCutAtTheReadersLimitIsDamaged) {
  const SecretKey key = SecretKey::Generate();
  const std::string sealed = SealPassword(std::string(1600, 'p'), key);
  ASSERT_GT(sealed.size(), IniDocument::kMaxValueLength);
  EXPECT_EQ(Opened(sealed.substr(0, IniDocument::kMaxValueLength), {key}), "<damaged>");
}

TEST(PasswordSeal, SealedLengthIsTheLengthOfTheSealedText) {
  const SecretKey key = SecretKey::Generate();
  // Sizes 0 to 4 pass through every remainder of division by three, where base64 padding differs.
  // The length must match exactly, not just be large enough.
  for (const std::size_t size : {0u, 1u, 2u, 3u, 4u, 100u, 1481u, 1482u}) {
    EXPECT_EQ(SealedLength(size), SealPassword(std::string(size, 'p'), key).size()) << size;
  }
}

// A file moved here from Windows, or written by a later scheme: sealed, never a
// password in plain text, and opened by none of our keys.
TEST(PasswordSeal, AValueSealedByAnotherSchemeOpensWithNoKey) {
  const SecretKey key = SecretKey::Generate();
  // The shared prefix is enough for IsSealed, even with no scheme or data after it.
  for (const char* other : {"velmora-sealed:w1:AQAAANCMnd8BFdERjHoAwE/Cl+s=", "velmora-sealed:2:", "velmora-sealed:"}) {
    EXPECT_TRUE(IsSealed(other)) << other;
    EXPECT_EQ(Opened(other, {key}), "<other key>") << other;
  }
}

TEST(PasswordSeal, APlainValueIsThePassword) {
  EXPECT_EQ(Opened("eski şifre", {}), "eski şifre");
  EXPECT_FALSE(IsSealed("eski şifre"));
}

TEST(SecretKey, TextFormRoundTripsAndRejectsOtherTexts) {
  const SecretKey key = SecretKey::Generate();
  const auto back = SecretKey::FromText(key.ToText());
  ASSERT_TRUE(back);
  // The key read back is proved by use: it opens what the first key sealed.
  EXPECT_EQ(Opened(SealPassword("x", key), {*back}), "x");
  EXPECT_FALSE(SecretKey::FromText(""));
  EXPECT_FALSE(SecretKey::FromText("dG9vIHNob3J0"));
  EXPECT_FALSE(SecretKey::FromText("not base64 at all!"));
}

}  // namespace
