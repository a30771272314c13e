/*
 * Checks how passwords are sealed for storage and opened again with a list of candidate keys.
 * Opening reports failure as an empty string, and a value without the seal marker is returned as
 * it stands, so both old plain values and sealed ones go through the same call. The key's own text
 * form is tested by sealing with one key and opening with its copy.
 */
#include "app/settings/password_seal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PasswordSeal, RoundTripsWithTheSameKeyOnly) {
  const SecretKey key = SecretKey::Generate();
  const SecretKey other = SecretKey::Generate();
  const std::string sealed = SealPassword("gizli şifre \"1\"", key);
  EXPECT_TRUE(IsSealed(sealed));
  EXPECT_EQ(sealed.find("gizli"), std::string::npos);

  EXPECT_EQ(UnsealPassword(sealed, std::vector{key}), "gizli şifre \"1\"");
  // A key that does not fit is passed over and the next one is tried.
  EXPECT_EQ(UnsealPassword(sealed, std::vector{other, key}), "gizli şifre \"1\"");
  EXPECT_EQ(UnsealPassword(sealed, std::vector{other}), "");
  EXPECT_EQ(UnsealPassword(sealed, std::vector<SecretKey>{}), "");
  // An empty password also opens to an empty string, so the result alone does not tell it from a
  // failure.
  EXPECT_EQ(UnsealPassword(SealPassword("", key), std::vector{key}), "");
}

// Same password and same key, yet the two sealed texts differ, so sealed values cannot be compared
// to find out whether a password changed.
TEST(PasswordSeal, EverySaveUsesAFreshNonce) {
  const SecretKey key = SecretKey::Generate();
  EXPECT_NE(SealPassword("aynı", key), SealPassword("aynı", key));
}

TEST(PasswordSeal, ATamperedOrMangledValueOpensToNothing) {
  const SecretKey key = SecretKey::Generate();
  std::string sealed = SealPassword("gizli", key);
  // Halfway through the part after the marker, so the marker stays intact and the value still
  // counts as sealed.
  const std::size_t middle = kSealMarker.size() + (sealed.size() - kSealMarker.size()) / 2;
  // Picks B if the character is already A, so the value is sure to change.
  sealed[middle] = sealed[middle] == 'A' ? 'B' : 'A';
  EXPECT_EQ(UnsealPassword(sealed, std::vector{key}), "");

  // In turn: nothing after the marker, characters outside base64, and valid base64 that holds only
  // three bytes.
  for (const std::string& mangled :
       {std::string(kSealMarker), std::string(kSealMarker) + "!!!", std::string(kSealMarker) + "AAAA"}) {
    EXPECT_EQ(UnsealPassword(mangled, std::vector{key}), "") << mangled;
  }
}

TEST(PasswordSeal, APlainValueIsThePassword) {
  EXPECT_EQ(UnsealPassword("eski şifre", std::vector<SecretKey>{}), "eski şifre");
  EXPECT_FALSE(IsSealed("eski şifre"));
}

TEST(SecretKey, TextFormRoundTripsAndRejectsOtherTexts) {
  const SecretKey key = SecretKey::Generate();
  const auto back = SecretKey::FromText(key.ToText());
  ASSERT_TRUE(back);
  EXPECT_EQ(UnsealPassword(SealPassword("x", key), std::vector{*back}), "x");
  EXPECT_FALSE(SecretKey::FromText(""));
  // Well-formed base64 is not enough to make a key; this text is refused as well.
  EXPECT_FALSE(SecretKey::FromText("dG9vIHNob3J0"));
  EXPECT_FALSE(SecretKey::FromText("not base64 at all!"));
}

}  // namespace
