/*
 * Checks the tests that decide which page the browser is on: whether an address belongs to the
 * marketplace's https origin, is its login page, or is the product page the user asked for. Each
 * of the three is a table of parameters run through one comparison, and the rows that must fail
 * matter as much as those that must pass, as many are addresses that merely contain the right
 * text.
 */
#include "browser/marketplace.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

TEST(MarketplaceUrls, FixedAddressesOnTheHost) {
  // The host may carry a port, which is kept: 8443 appears in the login address as it was given.
  EXPECT_EQ(LoginUrl("pazar.example:8443"), "https://pazar.example:8443/login.php");
  EXPECT_EQ(LogoutUrl("pazar.example"), "http://pazar.example/index.php?option=logout");
}

// Serves two suites. The last member is the answer expected, which in the login page suite means
// being the login page rather than just lying on the marketplace.
struct UrlCase {
  std::string url;
  std::string host;
  bool marketplace;

  // GoogleTest prints a parameter through this operator; without it a failure would list the bytes
  // of the struct.
  friend std::ostream& operator<<(std::ostream& out, const UrlCase& c) { return out << c.url << " on " << c.host; }
};

// The empty class ties a table to its test: rows instantiated for one fixture do not run through
// the tests of another.
class IsMarketplaceHttpsCases : public testing::TestWithParam<UrlCase> {};

TEST_P(IsMarketplaceHttpsCases, ChecksSchemeHostAndPort) {
  EXPECT_EQ(IsMarketplaceHttps(GetParam().url, GetParam().host), GetParam().marketplace)
      << GetParam().url << " on " << GetParam().host;
}

// Scheme and host compare without regard to case, and port 443 counts the same as none because it
// is the default of https. Any other port has to match: 8444 or no port fails against 8443. The
// host must match whole, so it is not enough as the start of a longer name or inside a path. What
// stands before an @ is user information, not the host, and a # ends the host, so an @ after it
// has no meaning.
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

// A query or a fragment after the path does not matter, but the path itself must be exactly that
// of the login page: one more letter or a further segment fails. The login path placed inside the
// query does not count, nor does one after a bare question mark, where the path is empty.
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

// The two sides are not alike: url is the address the engine reports, address the one the user
// typed, which may hold spaces, other letters or a plain http scheme.
struct ProductCase {
  std::string url;
  std::string address;
  bool product;

  friend std::ostream& operator<<(std::ostream& out, const ProductCase& c) {
    return out << c.url << " for " << c.address;
  }
};

class IsProductPageCases : public testing::TestWithParam<ProductCase> {};

TEST_P(IsProductPageCases, IsTheAddressesHttpsOriginPathAndQuery) {
  EXPECT_EQ(IsProductPage(GetParam().url, GetParam().address), GetParam().product)
      << GetParam().url << " for " << GetParam().address;
}

// The failing rows mostly depart from this address in one part, so that a failure points to the
// part that was not compared.
const std::string kAddress = "https://pazar.example/urun.php?id=42";

// The typed address is brought to the engine's form before comparing. Outer spaces and line ends
// are cut, an inner tab is dropped so that i, tab, d reads as id, a space becomes %20, ü becomes
// %C3%BC and ^ becomes %5E. An http address matches its https page, but a page on http does not
// match. No path equals a single slash, and the fragment is ignored. Path and query must be equal,
// including case, so one added parameter makes it another page. An address with no scheme, or with
// ftp, matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Addresses, IsProductPageCases,
    testing::Values(ProductCase{"https://pazar.example/urun.php?id=42", kAddress, true},
                    ProductCase{"https://pazar.example/urun.php?id=42#teklif", kAddress, true},
                    ProductCase{"https://pazar.example:443/urun.php?id=42", " " + kAddress + "\n", true},
                    ProductCase{"https://PAZAR.example/urun.php?id=42", "http://pazar.EXAMPLE/urun.php?id=42", true},
                    ProductCase{"https://localhost:8443/urun.php?id=42", "https://localhost:8443/urun.php?id=42", true},
                    ProductCase{"https://pazar.example/", "https://pazar.example", true},
                    // The engine writes what the user may type as is, encoded.
                    ProductCase{"https://pazar.example/%C3%BCr%C3%BCn.php?ad=cep%20saati",
                                "https://pazar.example/ürün.php?ad=cep saati", true},
                    ProductCase{"https://pazar.example/urun.php?id=42&s=a%5Eb",
                                "https://pazar.example/urun.php?i\td=42&s=a^b\n", true},
                    // Another listing, another page, another origin.
                    ProductCase{"https://pazar.example/urun.php?id=48214", kAddress, false},
                    ProductCase{"https://pazar.example/urun.php?id=42&benzer=1", kAddress, false},
                    ProductCase{"https://pazar.example/urun.php", kAddress, false},
                    ProductCase{"https://pazar.example/Urun.php?id=42", kAddress, false},
                    ProductCase{"https://pazar.example/login.php?geri=urun.php?id=42", kAddress, false},
                    ProductCase{"http://pazar.example/urun.php?id=42", kAddress, false},
                    ProductCase{"https://pazar.example:8443/urun.php?id=42", kAddress, false},
                    ProductCase{"https://evil.test/urun.php?id=42", kAddress, false},
                    ProductCase{"https://pazar.example@evil.test/urun.php?id=42", kAddress, false},
                    ProductCase{"about:blank", kAddress, false},
                    ProductCase{"https://pazar.example/urun.php?id=42", "pazar.example/urun.php?id=42", false},
                    ProductCase{"https://pazar.example/urun.php?id=42", "ftp://pazar.example/urun.php?id=42", false},
                    ProductCase{"https://pazar.example/urun.php?id=42", "", false}));

}  // namespace
