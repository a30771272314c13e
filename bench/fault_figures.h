#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "harness/marketplace_server.h"

// What a run against the simulator's random faults (its --chaos switch) shows:
// whether a POST went twice, a bid passed the limit, bidding came back after each
// fault, and the user was told of the long ones.
struct FaultFigures {
  std::size_t faults = 0;                                 // faults that began and ended, with a bid after them
  std::size_t after_last_bid = 0;                         // faults that ended after the last confirmed bid: not counted
  std::map<std::string, std::size_t, std::less<>> kinds;  // how many of each
  // A bid with no product page served since the one before (its price was not read
  // again, or the POST went twice), or a confirmation with no bid since the last.
  std::size_t double_posts = 0;
  std::size_t past_limit = 0;    // bids sent on a highest bid above the limit
  std::size_t late_resumes = 0;  // faults after whose end no bid went through within the bound
  double slowest_resume_s = 0;   // from a fault's end to the next confirmed bid
  double median_resume_s = 0;
  std::size_t long_faults = 0;            // long enough for three rounds in a row to fail
  std::size_t long_faults_told = 0;       // ... that the user was told of while they lasted
  std::size_t long_faults_told_over = 0;  // ... and told of again once bids went through
};

// What the run told a user who is away, as its run events say (NotBidding, BiddingAgain).
enum class Notice { NotBidding, BiddingAgain };
struct Told {
  double seconds = 0;  // on the monotonic clock, as the simulator's log
  Notice notice = Notice::NotBidding;
};

[[nodiscard]] FaultFigures MeasureFaults(const std::vector<MarketplaceServer::Request>& requests,
                                         const std::vector<Told>& told, double limit, double resume_bound_s);
