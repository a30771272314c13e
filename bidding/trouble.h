#pragma once

#include <cstdint>
#include <string>

#include "bidding/price_limit.h"
#include "browser/press_rule.h"

// What kept a round from going on. The cycle tells it as it is; the status line,
// the record and the notices put it into words (TroubleText).
enum class TroubleKind {
  PageNotOpened,           // a page did not come as the site serves it, or in time
  BidPressLedNowhere,      // the bid control was pressed and no page came
  ConfirmPressLedNowhere,  // the same for the confirmation control
  BidNotConfirmed,         // the confirmation page, or the page after it, failed
  ConfirmControlMissing,   // the confirmation page has no control
  LoginPageUnusable,       // not the login form as we know it
  LoginFormElsewhere,      // the login form would send the credentials elsewhere
  PageUnreadable,          // the product page's text could not be read
  Price,                   // the price rule kept the round from bidding
  NotTheProduct,           // the product address led to another page
  BidNotPressed,           // pressing the bid control failed
  BidControlUnclear,       // the press rule refused the bid control
  ConfirmControlUnclear,   // the press rule refused the confirmation control
  NotTheBidsAnswer,        // the page after the bid is not the marketplace's answer to it
  NoBidControl,            // the product page has no bid control
};

struct Trouble {
  TroubleKind kind = TroubleKind::PageNotOpened;
  // The site's or the engine's reason, a page call's error, or the address reached.
  std::string detail;
  // A page given up after this many seconds, in place of a detail.
  std::uint32_t late_seconds = 0;
  // Price: the judgement; the control kinds: what the press came to.
  PriceJudgement price;
  PressResult press;
};
