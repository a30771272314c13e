#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bidding/decimal.h"
#include "bidding/page_text.h"
#include "bidding/price_limit.h"

namespace {

constexpr long double kLimit = 500.25L;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  // The first half as shown, the whole input as the page's whole text.
  const std::string_view shown = page.substr(0, page.size() / 2);
  const PriceJudgement judgement = JudgePrice("500,25", shown, page);
  // A bid only when every price of either reading is a number within the limit:
  // ParseDecimal throws (and the fuzzer reports it) for one that is no number, and
  // a marker without a currency after it is no price that can be read.
  if (judgement.verdict == PriceVerdict::Bid) {
    const std::string whole = CollapseWhitespace(page);
    for (const PriceTexts& texts : {FindPriceTexts(shown), FindPriceTexts(whole)}) {
      if (texts.unclosed) {
        __builtin_trap();
      }
      for (const std::string_view price : texts.prices) {
        if (ParseDecimal(price) > kLimit) {
          __builtin_trap();
        }
      }
    }
  }
  return 0;
}
