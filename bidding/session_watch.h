#pragma once

// Whether a product page without a bid control means that the session is gone (the
// marketplace forgot it, or the browser lost its cookie): the run had a bid
// control earlier, and three rounds in a row have shown none. The answer is yes
// once for each such stretch: when logging in again does not bring the control
// back, the cycle goes on reloading as before.
class SessionWatch {
 public:
  static constexpr int kRoundsWithoutControl = 3;

  // The product page had a bid control.
  void ControlFound() {
    Reset();
    seen_ = true;
  }

  // The product page has no bid control. True when it is time to log in again.
  [[nodiscard]] bool ControlMissing() {
    if (!seen_ || renewed_ || ++missing_in_a_row_ < kRoundsWithoutControl) {
      return false;
    }
    renewed_ = true;
    return true;
  }

  // A new run starts with a clean slate.
  void Reset() { *this = SessionWatch(); }

 private:
  bool seen_ = false;
  int missing_in_a_row_ = 0;
  bool renewed_ = false;
};
