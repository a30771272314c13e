#pragma once

// The rounds in a row that could not bid, whatever stopped them (a page that did
// not open, no price, no bid control, a failed confirmation). A user who walks
// away is told once when bidding has not been possible for a while, and once more
// when a bid goes through again (retry_policy::kRoundsBeforeTelling).
class RoundTrouble {
 public:
  // A round could not bid. True when this is the round that makes it a while:
  // the user is to be told.
  [[nodiscard]] bool Failed();

  // A bid went through. True when the user was told of trouble before: they are
  // to be told that bidding goes on.
  [[nodiscard]] bool Bid();

  // A new run starts with a clean slate.
  void Reset() { *this = RoundTrouble(); }

 private:
  int failed_in_a_row_ = 0;
  bool told_ = false;
};
