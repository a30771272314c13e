#include "browser/marketplace.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace {

constexpr std::string_view kHttpsDefaultPort = "443";
constexpr std::string_view kLoginPath = "/login.php";

struct Authority {
  std::string host;
  std::string_view port;

  friend bool operator==(const Authority&, const Authority&) = default;
};

// An absolute address taken apart; the fragment is dropped.
struct Url {
  std::string scheme;  // lower case
  Authority authority;
  std::string_view path;   // "/" when the address has none
  std::string_view query;  // with its "?", empty when the address has none
};

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// A missing port is https's: every page compared is an https page.
Authority SplitAuthority(std::string_view authority) {
  // Anything up to the last "@" is a user name and password, not the host.
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  std::size_t host_end = authority.size();
  if (authority.starts_with('[')) {
    const std::size_t bracket = authority.find(']');
    host_end = bracket == std::string_view::npos ? authority.size() : bracket + 1;
  } else if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
    host_end = colon;
  }
  std::string_view port = authority.substr(host_end);
  if (port.starts_with(':')) {
    port.remove_prefix(1);
  }
  return {Lowercase(authority.substr(0, host_end)), port.empty() ? kHttpsDefaultPort : port};
}

std::optional<Url> SplitUrl(std::string_view url) {
  const std::size_t scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos ||
      url.substr(0, scheme_end).find_first_of("/?#") != std::string_view::npos) {
    return std::nullopt;
  }
  Url parts{Lowercase(url.substr(0, scheme_end)), {}, "/", {}};
  url.remove_prefix(scheme_end + 3);
  url = url.substr(0, url.find('#'));
  const std::size_t authority_end = std::min(url.find_first_of("/?"), url.size());
  parts.authority = SplitAuthority(url.substr(0, authority_end));
  url.remove_prefix(authority_end);
  const std::size_t query = std::min(url.find('?'), url.size());
  if (query > 0) {
    parts.path = url.substr(0, query);
  }
  parts.query = url.substr(query);
  return parts;
}

// A path or query with every byte the engine may write percent-encoded so written
// (bytes beyond ASCII, controls, spaces, quotes, angle and curly brackets, "`",
// "^", "|"), and what is encoded already as it is: an address typed or pasted and
// the engine's spelling of it come out the same.
std::string Encoded(std::string_view text) {
  constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                         '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F || std::string_view("\"'<>`{}^|").find(c) != std::string_view::npos) {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0xF];
    } else {
      encoded += c;
    }
  }
  return encoded;
}

// An address as the engine takes it: without the blanks around it and the tabs
// and line breaks within.
std::string Cleaned(std::string_view address) {
  constexpr std::string_view kBlanks = " \t\n\r\f";
  const auto begin = address.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) {
    return {};
  }
  std::string cleaned;
  for (const char c : address.substr(begin, address.find_last_not_of(kBlanks) - begin + 1)) {
    if (c != '\t' && c != '\n' && c != '\r') {
      cleaned += c;
    }
  }
  return cleaned;
}

}  // namespace

std::string LoginUrl(std::string_view host) { return "https://" + std::string(host) + std::string(kLoginPath); }

std::string LogoutUrl(std::string_view host) { return "http://" + std::string(host) + "/index.php?option=logout"; }

bool IsMarketplaceHttps(std::string_view url, std::string_view host) {
  const auto page = SplitUrl(url);
  return page && page->scheme == "https" && page->authority == SplitAuthority(host);
}

bool IsLoginPage(std::string_view url, std::string_view host) {
  return IsMarketplaceHttps(url, host) && SplitUrl(url)->path == kLoginPath;
}

bool IsProductPage(std::string_view url, std::string_view product_address) {
  const auto page = SplitUrl(url);
  const std::string address = Cleaned(product_address);
  const auto product = SplitUrl(address);
  return page && product && page->scheme == "https" && (product->scheme == "https" || product->scheme == "http") &&
         page->authority == product->authority && Encoded(page->path) == Encoded(product->path) &&
         Encoded(page->query) == Encoded(product->query);
}
