#pragma once

#include <string>

#include "bidding/price_limit.h"

// Why a judgement of NoPrice, NotChecked or Unclear keeps the round from going
// on, as the status line says it: "Fiyat belirsiz: sayfada 300,00 TL de var".
// Empty for the others.
[[nodiscard]] std::string PriceTrouble(const PriceJudgement& judgement);
