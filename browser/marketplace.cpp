#include "browser/marketplace.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kHttpsDefaultPort = "443";
constexpr std::string_view kLoginPath = "/login.php";

struct Authority {
  std::string host;
  std::string_view port;
};

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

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

}  // namespace

std::string LoginUrl(std::string_view host) { return "https://" + std::string(host) + std::string(kLoginPath); }

std::string LogoutUrl(std::string_view host) { return "http://" + std::string(host) + "/index.php?option=logout"; }

bool IsMarketplaceHttps(std::string_view url, std::string_view host) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() < kScheme.size() || Lowercase(url.substr(0, kScheme.size())) != kScheme) {
    return false;
  }
  url.remove_prefix(kScheme.size());
  const Authority page = SplitAuthority(url.substr(0, url.find_first_of("/?#")));
  const Authority marketplace = SplitAuthority(host);
  return page.host == marketplace.host && page.port == marketplace.port;
}

bool IsLoginPage(std::string_view url, std::string_view host) {
  if (!IsMarketplaceHttps(url, host)) {
    return false;
  }
  url.remove_prefix(url.find("://") + 3);
  const std::size_t path = url.find_first_of("/?#");
  if (path == std::string_view::npos) {
    return false;
  }
  url.remove_prefix(path);
  return url.substr(0, url.find_first_of("?#")) == kLoginPath;
}
