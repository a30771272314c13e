#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "browser/browser_port.h"

// The price rule: whether a page may be bid on (step Teklif) or confirmed on (step
// Onay), judged against the limit field's text.
//
// A page is read twice, both times as its document has it (a style sheet's
// text-transform changes neither): the shown text, of what is rendered and
// visible, and the whole text, hidden parts included (BrowserPort::PageText). A
// price is the text between the price marker, exactly as the marketplace writes
// it, and the first currency marker after it. The page's price is the first price
// of the shown text: the highest bid as the user sees it first.
//
// The outcomes, in the order they are decided:
//   Bid          the limit is "0" (no limit): the page is not read at all;
//   NoPrice      the shown text has no price;
//   NotChecked   the limit, or the page's price, is no decimal number (the limit
//                is converted first, so a bad limit is named first);
//   LimitPassed  the page's price is above the limit: the run stops;
//   Unclear      any other price of either reading, shown or hidden, is above the
//                limit or no decimal number, or a marker has no currency marker
//                after it: no bid this round, the run goes on;
//   Bid          otherwise.
//
// So a seller's text can never get a bid through above the limit: the real price
// box is in the whole text wherever a style sheet moves or hides it. An honest page
// that shows other auctions' prices costs bids, never the run. What no text rule
// can see is markup that takes the real box out of the document's text (an
// unclosed comment or template in a seller's description): the confirmation page
// is judged by the same rule before it is pressed, which guards there when that
// page shows the highest bid.
enum class PriceVerdict { Bid, NoPrice, NotChecked, LimitPassed, Unclear };

struct PriceJudgement {
  PriceVerdict verdict = PriceVerdict::NoPrice;
  // The page's price as the page writes it; empty when none was read.
  std::string price;
  // NotChecked: the text that is no number (the limit or the page's price).
  // Unclear: the other price, as the page writes it (after a marker without a
  // currency marker, the rest of that reading).
  std::string offending;

  friend bool operator==(const PriceJudgement&, const PriceJudgement&) = default;
};

// Reads the page's text when the judgement needs it: nothing when there is no page.
using PageTextReader = std::function<std::optional<BrowserPort::PageText>()>;

// With no limit (kNoLimit) bids without reading the page; a page without text has
// no price. Otherwise as below.
[[nodiscard]] PriceJudgement JudgePrice(std::string_view limit_text, const PageTextReader& read_page);

// Judges a page's two readings (UTF-8) against the limit text.
[[nodiscard]] PriceJudgement JudgePrice(std::string_view limit_text, std::string_view shown_text,
                                        std::string_view whole_text);

// A limit field holding exactly this text means "no limit": the page is not read.
inline constexpr std::string_view kNoLimit = "0";
