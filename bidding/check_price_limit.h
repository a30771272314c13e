#pragma once

#include "bidding/price_limit.h"

class TForm1;

// Whether step Teklif may bid on the page now showing. Reads the limit field and
// the page's text. When the highest bid is above the limit it stops the cycle
// (logging out) and says so on the status line. Throws ConversionError for a limit
// or price that is not a decimal number, PageError when the page cannot be read.
[[nodiscard]] PriceVerdict CheckPriceLimit(TForm1& form);

// Whether step Onay may press on the page now showing: the confirmation page
// usually shows no price, but whatever page came in its place is never pressed on
// while it shows a highest bid above the limit. Stops the cycle then, as above.
[[nodiscard]] bool CheckConfirmationPrice(TForm1& form);
