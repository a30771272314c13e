/*
 * Counts failed rounds so that trouble is told once: with a threshold of 3 the third Failed in a
 * row returns true, and later ones return false until Bid or Reset clears the state.
 */
#include "bidding/round_trouble.h"

#include <utility>

#include "bidding/retry_policy.h"

bool RoundTrouble::Failed() {
  if (++failed_in_a_row_ < retry_policy::kRoundsBeforeTelling || told_) {
    return false;
  }
  told_ = true;
  return true;
}

bool RoundTrouble::Bid() {
  failed_in_a_row_ = 0;
  return std::exchange(told_, false);
}
