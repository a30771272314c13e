#include "browser/marketplace.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

TEST(MarketplaceUrls, FixedAddressesOnTheHost) {
  EXPECT_EQ(LoginUrl("pazar.example:8443"), "https://pazar.example:8443/login.php");
  EXPECT_EQ(LogoutUrl("pazar.example"), "http://pazar.example/index.php?option=logout");
}

struct UrlCase {
  std::string url;
  std::string host;
  bool marketplace;

  friend std::ostream& operator<<(std::ostream& out, const UrlCase& c) { return out << c.url << " on " << c.host; }
};

class IsMarketplaceHttpsCases : public testing::TestWithParam<UrlCase> {};

TEST_P(IsMarketplaceHttpsCases, ChecksSchemeHostAndPort) {
  EXPECT_EQ(IsMarketplaceHttps(GetParam().url, GetParam().host), GetParam().marketplace)
      << GetParam().url << " on " << GetParam().host;
}

INSTANTIATE_TEST_SUITE_P(Addresses, IsMarketplaceHttpsCases,
                         testing::Values(UrlCase{"https://pazar.example/login.php", "pazar.example", true},
                                         UrlCase{"HTTPS://PAZAR.Example/login.php", "pazar.example", true},
                                         UrlCase{"https://pazar.example", "Pazar.Example", true},
                                         UrlCase{"https://pazar.example:443/login.php", "pazar.example", true},
                                         UrlCase{"https://localhost:8443/login.php", "localhost:8443", true},
                                         UrlCase{"https://[::1]:8443/x", "[::1]:8443", true},
                                         UrlCase{"https://pazar.example?x=1", "pazar.example", true},
                                         UrlCase{"http://pazar.example/login.php", "pazar.example", false},
                                         UrlCase{"https://localhost:8444/login.php", "localhost:8443", false},
                                         UrlCase{"https://localhost/login.php", "localhost:8443", false},
                                         UrlCase{"https://pazar.example.evil.test/login.php", "pazar.example", false},
                                         UrlCase{"https://evil.test/pazar.example", "pazar.example", false},
                                         UrlCase{"https://pazar.example@evil.test/login.php", "pazar.example", false},
                                         UrlCase{"https://evil.test#@pazar.example", "pazar.example", false},
                                         UrlCase{"about:blank", "pazar.example", false},
                                         UrlCase{"", "pazar.example", false}));

class IsLoginPageCases : public testing::TestWithParam<UrlCase> {};

TEST_P(IsLoginPageCases, IsTheLoginPathOnTheMarketplacesHttpsOrigin) {
  EXPECT_EQ(IsLoginPage(GetParam().url, GetParam().host), GetParam().marketplace)
      << GetParam().url << " on " << GetParam().host;
}

INSTANTIATE_TEST_SUITE_P(Addresses, IsLoginPageCases,
                         testing::Values(UrlCase{"https://pazar.example/login.php", "pazar.example", true},
                                         UrlCase{"https://PAZAR.example/login.php?hata=1", "pazar.example", true},
                                         UrlCase{"https://pazar.example/login.php#giris", "pazar.example", true},
                                         UrlCase{"https://pazar.example/login.php/x", "pazar.example", false},
                                         UrlCase{"https://pazar.example/login.phpx", "pazar.example", false},
                                         UrlCase{"https://pazar.example/urun.php?login.php", "pazar.example", false},
                                         UrlCase{"https://pazar.example?/login.php", "pazar.example", false},
                                         UrlCase{"https://pazar.example", "pazar.example", false},
                                         UrlCase{"http://pazar.example/login.php", "pazar.example", false},
                                         UrlCase{"https://evil.test/login.php", "pazar.example", false}));

}  // namespace
