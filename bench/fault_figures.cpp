/*
 * Judges a run with faults from the simulator's log in one forward pass. Flags carried from
 * request to request catch a repeated POST, and each fault's end is matched with the first
 * confirmed bid after it, which gives the time to resume. The requests must be in time order; the
 * notices may come in any order.
 */
#include "bench/fault_figures.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kFaultStart = "fault-start:";
constexpr std::string_view kFaultEnd = "fault-end:";
// A round whose page was served in a fault's last moment is judged just after it.
constexpr double kLastRoundSeconds = 1;
// The faults that last for several rounds (the simulator's Chaos.LONG).
constexpr std::string_view kLongFaults[] = {"removed", "ended"};

// Goes by method and path, not by event, so a bid counts whatever event the log gives it.
bool IsBid(const MarketplaceServer::Request& r) { return r.method == "POST" && r.path == "/teklif.php"; }

// Without the "-served" test, a confirmation logged as "confirm" and again as "confirm-served"
// would count twice, the second time as a double POST.
bool IsConfirmation(const MarketplaceServer::Request& r) {
  return r.method == "POST" && r.path == "/teklif_onay.php" && !r.event.ends_with("-served");
}

// "1250,50" as the log writes a price.
double Price(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  // Throws if no number leads the text, so each bid in the log must carry a price.
  return std::stod(text);
}

bool IsConfirmed(const MarketplaceServer::Request& r) { return r.event == "confirm"; }

// The first confirmed bid after `since`.
std::optional<double> NextConfirmation(const std::vector<MarketplaceServer::Request>& requests, double since) {
  const auto next = std::find_if(requests.begin(), requests.end(),
                                 [&](const auto& r) { return IsConfirmed(r) && r.seconds > since; });
  return next == requests.end() ? std::nullopt : std::optional(next->seconds);
}

bool ToldBetween(const std::vector<Told>& told, Notice notice, double from, double to) {
  return std::any_of(told.begin(), told.end(),
                     [&](const Told& t) { return t.notice == notice && t.seconds >= from && t.seconds <= to; });
}

}  // namespace

FaultFigures MeasureFaults(const std::vector<MarketplaceServer::Request>& requests, const std::vector<Told>& told,
                           double limit, double resume_bound_s) {
  FaultFigures figures;
  bool product_since_bid = false;
  bool bid_since_confirmation = false;
  double started = 0;
  std::vector<double> resumes;
  for (const auto& r : requests) {
    if (r.event == "product-served") {
      product_since_bid = true;
    } else if (IsBid(r)) {
      // For product-served, bid, bid this adds one: the first bid clears the flag and the second
      // finds it still false.
      figures.double_posts += static_cast<std::size_t>(!product_since_bid);
      figures.past_limit += static_cast<std::size_t>(Price(r.price) > limit);
      product_since_bid = false;
      bid_since_confirmation = true;
    } else if (IsConfirmation(r)) {
      figures.double_posts += static_cast<std::size_t>(!bid_since_confirmation);
      bid_since_confirmation = false;
    } else if (r.event.starts_with(kFaultStart)) {
      // Just the latest start is kept, so each end is paired with the start logged last before it.
      started = r.seconds;
    } else if (r.event.starts_with(kFaultEnd)) {
      const auto resumed = NextConfirmation(requests, r.seconds);
      // The run had no bid left to place (it stops at the limit); a run that stood
      // still instead falls short of its rounds.
      if (!resumed) {
        ++figures.after_last_bid;
        continue;
      }
      ++figures.faults;
      const std::string_view kind = std::string_view(r.event).substr(kFaultEnd.size());
      ++figures.kinds[std::string(kind)];
      // A fault that ends at 100 s with the next confirmed bid at 107.5 s gives 7.5 s, which is
      // late against a bound of 6 s.
      const double resume = *resumed - r.seconds;
      resumes.push_back(resume);
      figures.late_resumes += static_cast<std::size_t>(resume > resume_bound_s);
      if (std::find(std::begin(kLongFaults), std::end(kLongFaults), kind) != std::end(kLongFaults)) {
        ++figures.long_faults;
        // For a fault from 40 s to 52 s and a bound of 6 s, NotBidding counts from 40 s to 53 s
        // and BiddingAgain from 52 s to 58 s, both ends included.
        figures.long_faults_told +=
            static_cast<std::size_t>(ToldBetween(told, Notice::NotBidding, started, r.seconds + kLastRoundSeconds));
        figures.long_faults_told_over +=
            static_cast<std::size_t>(ToldBetween(told, Notice::BiddingAgain, r.seconds, r.seconds + resume_bound_s));
      }
    }
  }
  if (!resumes.empty()) {
    std::sort(resumes.begin(), resumes.end());
    figures.slowest_resume_s = resumes.back();
    // For an even count this is the upper of the middle two: index 2 of 4 values.
    figures.median_resume_s = resumes[resumes.size() / 2];
  }
  return figures;
}
