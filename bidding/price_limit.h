#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "browser/browser_port.h"

// The price rule: whether a page may be bid on (step Teklif) or confirmed on (step
// Onay), judged against the limit field's text.
//
// A page is read twice, both times as its document has it (a style sheet's
// text-transform changes neither) and both up to the bid control
// (BrowserPort::PageText): the shown text, of what is rendered and visible, and
// the whole text, hidden parts included. A price is the text between the price
// marker, exactly as the marketplace writes it, and the first currency marker
// after it. The page's price is the first price of the shown text.
//
// The outcomes, in the order they are decided:
//   Bid          the limit is "0" (no limit): the page is not read at all;
//   NoPrice      the shown text has no price;
//   NotChecked   the limit, or the page's price, is no decimal number (the limit
//                is converted first, so a bad limit is named first);
//   LimitPassed  the page's price is above the limit: the run stops;
//   Unclear      another price before the control, shown or hidden, is above the
//                limit or no number, or a marker there has no currency marker
//                after it: no bid this round, the run goes on;
//   Bid          otherwise.
//
// Which markers count: those before the control. The price the control bids on
// stands above it; a seller's text that shows a price of its own and hides the
// real box there leaves the real box in the whole text, so a seller never gets a
// bid through above the limit. What comes after the control (similar listings, a
// seller's text below it) is about other things and never blocks an honest page;
// a seller's price there cannot stand in for the real one, which comes first.
// What no text rule can see is markup that takes the real box out of the
// document's text (an unclosed comment or template in a seller's description):
// the confirmation page is judged by the same rule before it is pressed.
enum class PriceVerdict { Bid, NoPrice, NotChecked, LimitPassed, Unclear };

struct PriceJudgement {
  PriceVerdict verdict = PriceVerdict::NoPrice;
  // The page's price as the page writes it; empty when none was read.
  std::string price;
  // NotChecked: the text that is no number (the limit or the page's price).
  // Unclear: the other price, as the page writes it (after a marker without a
  // currency marker, the rest of that reading).
  std::string offending;
  // The mark of the document read (BrowserPort::PageText::mark); empty when none was.
  std::string document_mark;

  friend bool operator==(const PriceJudgement&, const PriceJudgement&) = default;
};

// Judges the page `browser` shows against the limit text: with no limit (kNoLimit)
// bids without reading the page; a page without text has no price. Throws
// PageError when the page cannot be read.
[[nodiscard]] PriceJudgement JudgePage(std::string_view limit_text, BrowserPort& browser);

// Judges a page's two readings (UTF-8) against the limit text.
[[nodiscard]] PriceJudgement JudgePrice(std::string_view limit_text, std::string_view shown_text,
                                        std::string_view whole_text);

// A limit field holding exactly this text means "no limit": the page is not read.
inline constexpr std::string_view kNoLimit = "0";
