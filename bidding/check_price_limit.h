#pragma once

#include <string>

#include "bidding/price_limit.h"

class TForm1;

// Judges the page now showing against the limit field (JudgePrice), for both steps
// that ask, and writes the price it read to the record of runs. Throws PageError
// when the page cannot be read.
[[nodiscard]] PriceJudgement CheckPriceLimit(TForm1& form);

// Why a judgement of NoPrice, NotChecked or Unclear keeps the round from going
// on, as the status line says it: "Fiyat belirsiz: sayfada 300,00 TL de var".
// Empty for the others.
[[nodiscard]] std::string PriceTrouble(const PriceJudgement& judgement);
