#include "bidding/round_trouble.h"

#include <utility>

#include "bidding/status_texts.h"

std::optional<std::string> RoundTrouble::Failed(std::string_view trouble) {
  if (++failed_in_a_row_ < kRoundsBeforeTelling || told_) {
    return std::nullopt;
  }
  told_ = true;
  return std::string(status::kNotBiddingPrefix) + std::string(trouble);
}

std::optional<std::string> RoundTrouble::Bid() {
  failed_in_a_row_ = 0;
  if (!std::exchange(told_, false)) {
    return std::nullopt;
  }
  return std::string(status::kBiddingAgain);
}
