// The figures of a benchmark run with faults, read from the simulator's log: each
// target they prove must show up when it is missed.

#include "bench/fault_figures.h"

#include <gtest/gtest.h>

namespace {

using Request = MarketplaceServer::Request;

// Builds one log entry. The default price lies below kLimit, so a test names a price only where
// the limit matters.
Request At(double seconds, std::string method, std::string path, std::string event, std::string price = "125,50") {
  Request request;
  request.seconds = seconds;
  request.method = std::move(method);
  request.path = std::move(path);
  request.event = std::move(event);
  request.price = std::move(price);
  return request;
}

Request Served(double seconds) { return At(seconds, "GET", "/urun.php?id=42", "product-served"); }
Request Bid(double seconds, std::string event = "bid", std::string price = "125,50") {
  return At(seconds, "POST", "/teklif.php", std::move(event), std::move(price));
}
Request Confirmed(double seconds) { return At(seconds, "POST", "/teklif_onay.php", "confirm"); }
// A fault is an entry of its own among the requests: Fault(1, "start", "http-503") gives the event
// "fault-start:http-503".
Request Fault(double seconds, std::string_view edge, std::string_view kind) {
  return At(seconds, "-", "-", "fault-" + std::string(edge) + ":" + std::string(kind));
}

// The highest price that may be bid on, and the seconds within which bidding must be back.
constexpr double kLimit = 200;
constexpr double kBound = 6;

// What tells a new round from a repeated post is a read of the price in between. In the first case
// the bid reset at 5 is followed by a read at 6, so the bid at 7 is no double; the second case
// leaves that read out and counts one.
TEST(FaultFigures, APostSentTwiceOrPastTheLimitIsCounted) {
  const struct {
    const char* what;
    std::vector<Request> requests;
    std::size_t double_posts;
    // The case that expects one here bids at 200,01, just over the limit of 200.
    std::size_t past_limit;
  } cases[] = {
      {"rounds that read the price before each bid",
       {Served(1), Bid(2), Confirmed(3), Served(4), Bid(5, "bid-reset"), Served(6), Bid(7), Confirmed(8)},
       0,
       0},
      {"a failed bid sent again without reading the price",
       {Served(1), Bid(2, "bid-reset"), Bid(3), Confirmed(4)},
       1,
       0},
      {"a confirmation sent twice", {Served(1), Bid(2), Confirmed(3), Confirmed(4)}, 1, 0},
      {"a bid on a price above the limit", {Served(1), Bid(2, "bid", "200,01"), Confirmed(3)}, 0, 1},
  };
  for (const auto& run : cases) {
    // No notices are passed, since these two counts are about requests alone.
    const FaultFigures figures = MeasureFaults(run.requests, {}, kLimit, kBound);
    EXPECT_EQ(figures.double_posts, run.double_posts) << run.what;
    EXPECT_EQ(figures.past_limit, run.past_limit) << run.what;
  }
}

// A resume runs from a fault's end to the next confirmation, not to the bid before it: 3 to 5 is 2
// s, 12 to 19 is 7 s.
TEST(FaultFigures, BiddingMustComeBackWithinTheBoundAfterEachFault) {
  const auto figures =
      MeasureFaults({Fault(1, "start", "http-503"), Fault(3, "end", "http-503"), Served(4), Bid(4.5), Confirmed(5),
                     Fault(10, "start", "refused"), Fault(12, "end", "refused"), Served(18.5), Bid(18.8), Confirmed(19),
                     Fault(20, "start", "stall"), Fault(21, "end", "stall")},
                    {}, kLimit, kBound);
  // 2 s and 7 s; the stall ends after the last bid.
  EXPECT_EQ(figures.faults, 2u);
  // The stall ends at 21, after the confirmation at 19, so no resume can be measured; it is
  // counted here and left out of the two faults above.
  EXPECT_EQ(figures.after_last_bid, 1u);
  EXPECT_EQ(figures.kinds.at("refused"), 1u);
  // Only the 7 s resume exceeds the bound of 6 s.
  EXPECT_EQ(figures.late_resumes, 1u);
  EXPECT_DOUBLE_EQ(figures.slowest_resume_s, 7);
}

// The fault lasts from 10 to 18 and bids go through again at 19.5. Trouble counts as told at 14,
// inside the fault, but not at 9 or 21. The return counts at 19.6, but not at 40, more than 20 s
// late. The two are judged apart, so a missed first notice leaves the second count at 1.
TEST(FaultFigures, ALongFaultIsToldWhileItLastsAndAgainOnceBidsGoThrough) {
  const std::vector<Request> requests{Fault(10, "start", "ended"), Fault(18, "end", "ended"), Served(19), Bid(19.2),
                                      Confirmed(19.5)};
  const struct {
    const char* what;
    std::vector<Told> told_at;
    std::size_t told;
    std::size_t told_over;
  } cases[] = {
      {"both", {{14, Notice::NotBidding}, {19.6, Notice::BiddingAgain}}, 1, 1},
      {"neither", {}, 0, 0},
      {"told only after the fault ended", {{21, Notice::NotBidding}, {19.6, Notice::BiddingAgain}}, 0, 1},
      {"told before the fault began", {{9, Notice::NotBidding}, {19.6, Notice::BiddingAgain}}, 0, 1},
      {"bids again told long after", {{14, Notice::NotBidding}, {40, Notice::BiddingAgain}}, 1, 0},
      {"bidding again is no trouble told", {{14, Notice::BiddingAgain}, {19.6, Notice::BiddingAgain}}, 0, 1},
  };
  for (const auto& run : cases) {
    const FaultFigures figures = MeasureFaults(requests, run.told_at, kLimit, kBound);
    // The requests are the same in each case, so the long fault is found whatever was told.
    EXPECT_EQ(figures.long_faults, 1u) << run.what;
    EXPECT_EQ(figures.long_faults_told, run.told) << run.what;
    EXPECT_EQ(figures.long_faults_told_over, run.told_over) << run.what;
  }
}

}  // namespace
