#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "browser/browser_port.h"

// A limit field holding exactly this text means "no limit": the page is not read.
inline constexpr std::string_view kNoLimit = "0";

enum class PriceVerdict {
  Bid,          // the highest bid is at or below the limit
  NoPrice,      // the page shows no price between the markers
  LimitPassed,  // the highest bid is above the limit
};

// Reads the page's text when the verdict needs it: nothing when there is no page.
using PageTextReader = std::function<std::optional<BrowserPort::PageText>()>;

// Judges the page against the limit text. With no limit (kNoLimit) it bids without
// reading the page; a page without text has no price. Otherwise as below.
[[nodiscard]] PriceVerdict JudgePrice(std::string_view limit_text, const PageTextReader& read_page);

// Judges a page against the limit text. `shown_text` is the page's text as it is
// shown, `whole_text` every text of the page, shown or hidden (UTF-8 both).
//
// A bid only when the page shows a price and every price on it is within the limit:
// the shown prices (see FindPriceTexts) and the hidden ones, since a seller's style
// sheet may hide the real price box and show a price of its own. A shown price that
// is not a decimal number is an error; a hidden one (a template's placeholder, a
// script) is passed over. The limit is converted first, then the shown prices in
// order, so a bad limit is reported first. Throws ConversionError when a text is
// not a decimal number.
[[nodiscard]] PriceVerdict JudgePrice(std::string_view limit_text, std::string_view shown_text,
                                      std::string_view whole_text);
