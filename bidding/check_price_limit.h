#pragma once

#include <string>
#include <string_view>

#include "bidding/price_limit.h"
#include "browser/browser_port.h"

// Judges the page `browser` shows against the limit text (JudgePrice), for both
// steps that ask. Throws PageError when the page cannot be read.
[[nodiscard]] PriceJudgement CheckPriceLimit(std::string_view limit_text, BrowserPort& browser);

// Why a judgement of NoPrice, NotChecked or Unclear keeps the round from going
// on, as the status line says it: "Fiyat belirsiz: sayfada 300,00 TL de var".
// Empty for the others.
[[nodiscard]] std::string PriceTrouble(const PriceJudgement& judgement);
