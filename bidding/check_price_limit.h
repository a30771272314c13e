#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "bidding/price_limit.h"
#include "browser/browser_port.h"

// Judges the page `browser` shows against the limit text (JudgePrice), for both
// steps that ask, and hands `record` the price it read, with the limit, for the
// record of runs. Throws PageError when the page cannot be read.
[[nodiscard]] PriceJudgement CheckPriceLimit(std::string_view limit_text, BrowserPort& browser,
                                             const std::function<void(std::string_view)>& record);

// Why a judgement of NoPrice, NotChecked or Unclear keeps the round from going
// on, as the status line says it: "Fiyat belirsiz: sayfada 300,00 TL de var".
// Empty for the others.
[[nodiscard]] std::string PriceTrouble(const PriceJudgement& judgement);
