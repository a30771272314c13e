#pragma once

#include "bidding/retry_policy.h"

// Whether a product page without a bid control means that the session is gone (the
// marketplace forgot it, or the browser lost its cookie): the run had a bid
// control earlier, and retry_policy::kRoundsWithoutControl rounds in a row have
// shown none. The answer is yes once for each such stretch: when logging in again
// does not bring the control back, the cycle goes on reloading as before.
class SessionWatch {
 public:
  // The product page had a bid control.
  void ControlFound() {
    Reset();
    seen_ = true;
  }

  // The product page has had no bid control for `rounds_in_a_row` rounds. True
  // when it is time to log in again.
  [[nodiscard]] bool ControlMissing(int rounds_in_a_row) {
    if (!seen_ || renewed_ || rounds_in_a_row < retry_policy::kRoundsWithoutControl) {
      return false;
    }
    renewed_ = true;
    return true;
  }

  // A new run starts with a clean slate.
  void Reset() { *this = SessionWatch(); }

 private:
  bool seen_ = false;
  bool renewed_ = false;
};
