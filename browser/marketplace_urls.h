#pragma once

#include <string>
#include <string_view>

// The marketplace's fixed addresses on `host` (an authority: host, optionally :port).
[[nodiscard]] std::string LoginUrl(std::string_view host);
[[nodiscard]] std::string LogoutUrl(std::string_view host);

// True when `url` is an https address on exactly the marketplace's host and port.
// Host names compare without regard to case; a missing port is the scheme's default.
[[nodiscard]] bool IsMarketplaceHttps(std::string_view url, std::string_view host);
