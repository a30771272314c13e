#pragma once

#include <string>
#include <string_view>

// The marketplace's pages as the cycle meets them: two fixed addresses, four
// element ids and two text markers are its whole external protocol.

// The fixed addresses on `host` (an authority: host, optionally :port).
[[nodiscard]] std::string LoginUrl(std::string_view host);
[[nodiscard]] std::string LogoutUrl(std::string_view host);

// True when `url` is an https address on exactly the marketplace's host and port.
// Host names compare without regard to case; a missing port is the scheme's default.
[[nodiscard]] bool IsMarketplaceHttps(std::string_view url, std::string_view host);

// True when `url` is the marketplace's https login page (LoginUrl), whatever its
// query: where the marketplace sends a visitor whose session has ended, and where
// it answers a login it refused.
[[nodiscard]] bool IsLoginPage(std::string_view url, std::string_view host);

// True when `url` is the page `product_address` (the product field's text) names,
// wherever redirects went on the way: https, on the address's host and port, at
// its path and with its query (the product). Only the fragment may differ; host
// names compare without regard to case, a missing port is https's, and the
// address may be written with what the engine encodes (an "ü", a space) as is.
[[nodiscard]] bool IsProductPage(std::string_view url, std::string_view product_address);

// The ids of the page elements the cycle works.
namespace element {
inline constexpr std::string_view kUserName = "username";
inline constexpr std::string_view kPassword = "password";
inline constexpr std::string_view kLoginForm = "user_login_form";
// Names both the bid control on the product page and the confirmation control.
inline constexpr std::string_view kPlaceBid = "form_place_bid";
}  // namespace element

// The label before the highest bid ends in "...Yüksek Teklif Sahibi:"; the marker
// starts after the "ü" so that it is plain ASCII. The currency follows the price.
inline constexpr std::string_view kPriceMarker = "ksek Teklif Sahibi:";
inline constexpr std::string_view kCurrencyMarker = " TL";
