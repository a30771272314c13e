#pragma once

#include <optional>
#include <string>
#include <string_view>

// The rounds in a row that could not bid, whatever stopped them (a page that did
// not open, no price, no bid control, a failed confirmation). A user who walks
// away is told once when bidding has not been possible for a while, and once more
// when a bid goes through again.
class RoundTrouble {
 public:
  static constexpr int kRoundsBeforeTelling = 3;

  // A round that could not bid, and why. Gives what to tell the user when this is
  // the round that makes it a while.
  [[nodiscard]] std::optional<std::string> Failed(std::string_view trouble);

  // A bid went through. Gives what to tell the user when they were told of trouble.
  [[nodiscard]] std::optional<std::string> Bid();

  // A new run starts with a clean slate.
  void Reset() { *this = RoundTrouble(); }

 private:
  int failed_in_a_row_ = 0;
  bool told_ = false;
};
