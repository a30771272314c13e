#pragma once

class TForm1;

// Whether step Teklif may bid on the page now showing. Reads the limit field and
// the page's text. When the highest bid is above the limit it stops the cycle
// (logging out) and says so on the status line. Throws ConversionError for a limit
// or price that is not a decimal number, PageError when the page cannot be read.
[[nodiscard]] bool CheckPriceLimit(TForm1& form);
