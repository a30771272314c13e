// velmora-bench [--rtt MS] [--faults [--seed N]] [--page NAME] [ROUNDS]: runs the real window
// against the simulated marketplace for ROUNDS bids with a 1 s wait and a limit
// that the last bid passes, then prints how quickly it reacted, how many
// connections it opened, how much memory and CPU it took, and one final line of
// key=value figures. With --rtt the window reaches the marketplace through a
// latency proxy that adds MS milliseconds of round trip, as a real network would.
// With --faults the marketplace fails at random all along (200 rounds unless
// told), and the figures say whether a POST went twice, a bid passed the limit,
// bidding came back within the wait and 5 s after each fault, and the user was
// told of the long ones (the run's events say when; the notifications themselves
// go to a service of the benchmark's own on the session bus). With --page the
// product page is one of the simulator's corpus pages (tools/price_pages.py):
// "large" is as large as a marketplace's, and its reading must take at most
// kLargePageReadingMs at the median.

#include <wx/app.h>
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/application.h"
#include "app/close_question.h"
#include "app/error_box.h"
#include "app/main_form.h"
#include "bench/fault_figures.h"
#include "bench/process_tree.h"
#include "bench/timing_port.h"
#include "bidding/run_events.h"
#include "core/file_size_signal.h"
#include "harness/certificate_trust.h"
#include "harness/event_pump.h"
#include "harness/latency_proxy.h"
#include "harness/marketplace_server.h"
#include "harness/notification_server.h"
#include "harness/scoped_environment.h"
#include "harness/temporary_folder.h"
#include "webkit/webview_port.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kProcessStart = Clock::now();

constexpr double kStartPrice = 125.50;
constexpr double kIncrement = 10.0;
constexpr int kSampleMilliseconds = 250;
constexpr std::size_t kSoakCheckRound = 50;
constexpr std::size_t kFaultRounds = 200;
// Bidding is to come back within the wait (1 s) and this after a fault ends.
constexpr double kResumeBoundSeconds = 1 + 5;
// The median reading of a product page as large as a marketplace's (--page large).
constexpr double kLargePageReadingMs = 10;

int g_exit_code = 1;

// The simulator's clock is CLOCK_MONOTONIC too.
double Seconds(Clock::time_point when) { return std::chrono::duration<double>(when.time_since_epoch()).count(); }

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5)];
}

double MiB(std::uint64_t kib) { return static_cast<double>(kib) / 1024.0; }

}  // namespace

class BenchApp : public wxApp {
 public:
  bool OnInit() override {
    std::optional<std::size_t> rounds;
    for (int i = 1; i < argc; ++i) {
      const wxString next = i + 1 < argc ? argv[i + 1] : wxString();
      unsigned long number = 0;
      if (argv[i] == "--rtt" && next.ToCDouble(&round_trip_ms_)) {
        ++i;
      } else if (argv[i] == "--faults") {
        faults_ = true;
      } else if (argv[i] == "--page" && !next.empty()) {
        page_ = next.ToStdString();
        ++i;
      } else if (argv[i] == "--seed" && next.ToULong(&number)) {
        seed_ = next.ToStdString();
        ++i;
      } else if (argv[i].ToULong(&number) && number > 0) {
        rounds = number;
      } else {
        std::fprintf(stderr, "usage: velmora-bench [--rtt MS] [--faults [--seed N]] [--page NAME] [ROUNDS]\n");
        return false;
      }
    }
    rounds_ = rounds.value_or(faults_ ? kFaultRounds : rounds_);
    std::vector<std::string> options{"--start-price", std::to_string(kStartPrice), "--increment",
                                     std::to_string(kIncrement)};
    if (!page_.empty()) {
      options.insert(options.end(), {"--price-page", page_});
    }
    if (faults_) {
      options.insert(options.end(), {"--chaos", seed_});
      // Before the window, which is told of the service once, when it first notifies:
      // its notifications stay off the desktop.
      notifications_ = std::make_unique<NotificationServer>();
    }
    const auto before_simulator = Clock::now();
    server_ = std::make_unique<MarketplaceServer>(options);
    if (round_trip_ms_ > 0) {
      proxy_ = std::make_unique<LatencyProxy>(server_->Port(), round_trip_ms_);
    }
    simulator_startup_ = Clock::now() - before_simulator;
    const std::string host = proxy_ ? proxy_->Host() : server_->Host();

    SetStandardErrorSink([this](const std::string& text) { errors_.push_back(text); });
    TrustCertificateForLocalhost(server_->CertificateFile());
    form_ = OpenMainWindow(host, [this](wxWindow* parent) {
      BrowserView real = MakeWebViewBrowser(parent);
      auto timing = std::make_unique<TimingPort>(
          std::move(real.port), [this] { return MeterCpu(); }, [this](std::size_t presses) { OnReload(presses); });
      timing_ = timing.get();
      return BrowserView{std::move(timing), real.control, {}};
    });
    if (!form_) {
      return false;
    }
    form_->ListenToRuns([this](const RunEvent& event) { OnRunEvent(event); });
    form_->TxAdres->ChangeValue("https://" + host + "/urun.php?id=42");
    form_->TxUser->ChangeValue("demo");
    form_->TxPass->ChangeValue(wxString::FromUTF8("demo-şifre"));
    // The last bid is placed on a price just below the limit and passes it.
    limit_ = kStartPrice + kIncrement * static_cast<double>(rounds_ - 1) + kIncrement / 2;
    wxString limit_text = wxString::Format("%.2f", limit_);
    limit_text.Replace(".", ",");
    form_->TxLimit->ChangeValue(limit_text);
    form_->TxBekle->SetValue("1");

    PressButton(form_->Button1);

    deadline_ = Clock::now() + std::chrono::seconds(30 + (faults_ ? 15 : 5) * rounds_);
    sampler_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnSample(); });
    sampler_.Start(kSampleMilliseconds);
    return true;
  }

  int OnExit() override {
    server_.reset();
    return wxApp::OnExit();
  }

 private:
  // The CPU time of the whole tree so far. Until the engine's web and network
  // processes are both there, it looks for them first.
  std::uint64_t MeterCpu() {
    constexpr std::size_t kWholeTree = 3;
    if (tree_.size() < kWholeTree) {
      tree_ = ProcessTree(Helpers());
    }
    return CpuNanoseconds(tree_);
  }

  // The simulator and the proxy stand for the marketplace and the network: what
  // they use is not the program's.
  std::vector<pid_t> Helpers() const {
    std::vector<pid_t> helpers{server_->Pid()};
    if (proxy_) {
      helpers.push_back(proxy_->Pid());
    }
    return helpers;
  }

  // Memory is measured, and the process tree looked up again, once the reload at
  // the end of a wait has been asked for: outside the wait and outside the timed
  // part of a round, so that this work is not counted as the program's.
  void OnReload(std::size_t presses) {
    tree_ = ProcessTree(Helpers());
    const std::uint64_t pss = PssKiB(tree_);
    peak_pss_ = std::max(peak_pss_, pss);
    // Two presses a round: the bid and its confirmation.
    if (presses == 2 * kSoakCheckRound) {
      pss_at_check_round_ = pss;
    }
  }

  void OnRunEvent(const RunEvent& event) {
    const double now = Seconds(Clock::now());
    if (std::holds_alternative<run_event::NotBidding>(event)) {
      told_.push_back({now, Notice::NotBidding});
    } else if (std::holds_alternative<run_event::BiddingAgain>(event)) {
      told_.push_back({now, Notice::BiddingAgain});
    } else if (const auto* stopped = std::get_if<run_event::Stopped>(&event)) {
      limit_reached_ = stopped->reason == StopReason::LimitReached;
    }
  }

  // Ends the run at the limit, or once the cycle has stopped for another reason
  // (it then falls short of its rounds), or at the deadline.
  void OnSample() {
    const bool done = limit_reached_;
    const bool running = form_->Button1Tag() == 1;
    started_ = started_ || running;
    if (done || (started_ && !running) || Clock::now() > deadline_) {
      Finish(done);
    }
  }

  // CPU used while the cycle waits: from the moment the product page that follows
  // a confirmation has finished loading to the reload at the end of the wait, as
  // a percentage of one core.
  double WaitingCpuPercent() const {
    const auto& completions = timing_->Completions();
    const auto& presses = timing_->Presses();
    const auto& reloads = timing_->Refreshes();
    double busy = 0;
    double span = 0;
    for (std::size_t i = 1; i < presses.size(); i += 2) {
      // After the confirmation: the result page, then the product page.
      const auto after = std::find_if(completions.begin(), completions.end(),
                                      [&](const auto& c) { return c.when > presses[i].finished; });
      if (std::distance(after, completions.end()) < 2) {
        continue;
      }
      const auto& loaded = *std::next(after);
      const auto reload =
          std::find_if(reloads.begin(), reloads.end(), [&](const auto& r) { return r.when > loaded.when; });
      if (reload != reloads.end()) {
        busy += static_cast<double>(reload->meter - loaded.meter) / 1e9;
        span += std::chrono::duration<double>(reload->when - loaded.when).count();
      }
    }
    return span > 0 ? 100.0 * busy / span : 0;
  }

  // What the rounds did from the first product page on, a round: the new
  // connections (the one that carried that page was opened before it) and the
  // requests for the style sheet (fetched or checked).
  struct PerRound {
    double connections = 0;
    double style_requests = 0;
  };
  PerRound CountPerRound(const std::vector<MarketplaceServer::Request>& requests, std::size_t bids) const {
    const auto first_product =
        std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.event == "product"; });
    if (bids == 0 || first_product == requests.end()) {
      return {};
    }
    const auto per_round = [bids](std::ptrdiff_t count) {
      return static_cast<double>(count) / static_cast<double>(bids);
    };
    PerRound counted;
    if (proxy_) {
      const auto connections = proxy_->Connections();
      counted.connections = per_round(std::count_if(connections.begin(), connections.end(),
                                                    [&](double opened) { return opened > first_product->seconds; }));
    }
    counted.style_requests = per_round(std::count_if(first_product, requests.end(), [](const auto& r) {
      return r.event == "style" || r.event == "style-unchanged";
    }));
    return counted;
  }

  void Finish(bool completed) {
    sampler_.Stop();
    tree_ = ProcessTree(Helpers());
    const std::uint64_t final_pss = PssKiB(tree_);
    peak_pss_ = std::max(peak_pss_, final_pss);
    const auto requests = server_->Requests();

    std::vector<double> reactions;
    std::vector<double> active_rounds;
    double served = 0;
    double product_arrived = 0;
    double bid_product_arrived = 0;
    std::size_t bids = 0;
    std::size_t confirmations = 0;
    for (const auto& request : requests) {
      if (request.event == "product") {
        product_arrived = request.seconds;
      } else if (request.event == "product-served") {
        served = request.seconds;
      } else if (request.event == "bid") {
        ++bids;
        reactions.push_back(1000 * (request.seconds - served));
        bid_product_arrived = product_arrived;
      } else if (request.event == "confirm-served") {
        ++confirmations;
        active_rounds.push_back(1000 * (request.seconds - bid_product_arrived));
      }
    }
    double start_to_login = 0;
    for (const auto& completion : timing_->Completions()) {
      if (completion.url.find("/login.php") != std::string::npos) {
        start_to_login = std::chrono::duration<double>(completion.when - kProcessStart - simulator_startup_).count();
        break;
      }
    }
    const double wait_cpu = WaitingCpuPercent();

    // Where a reaction's time goes: the engine up to its "finished", our step up
    // to the press, and the press itself (a script's round trip to the page).
    std::vector<double> to_finished;
    std::vector<double> to_press;
    std::vector<double> press;
    std::size_t served_index = 0;
    std::vector<double> served_times;
    for (const auto& request : requests) {
      if (request.event == "product-served") {
        served_times.push_back(request.seconds);
      }
    }
    const auto& completions = timing_->Completions();
    const auto& presses = timing_->Presses();
    for (std::size_t i = 0; i < presses.size(); i += 2) {
      const auto completion = std::find_if(completions.rbegin(), completions.rend(),
                                           [&](const auto& c) { return c.when <= presses[i].started; });
      if (completion == completions.rend()) {
        continue;
      }
      while (served_index + 1 < served_times.size() && served_times[served_index + 1] <= Seconds(completion->when)) {
        ++served_index;
      }
      if (served_index < served_times.size()) {
        to_finished.push_back(1000 * (Seconds(completion->when) - served_times[served_index]));
      }
      to_press.push_back(1000 * std::chrono::duration<double>(presses[i].started - completion->when).count());
      press.push_back(1000 * std::chrono::duration<double>(presses[i].finished - presses[i].started).count());
    }
    // A failed bid (or one whose confirmation failed) is bid again: with faults only
    // the confirmations count.
    std::optional<FaultFigures> fault_figures;
    if (faults_) {
      fault_figures = MeasureFaultRun(requests);
    }
    // The product page's reading, round by round (the confirmation page's is not counted).
    std::vector<double> readings;
    std::vector<double> in_page;
    for (const auto& reading : timing_->Readings()) {
      if (reading.url.find("/urun.php") != std::string::npos) {
        readings.push_back(1000 * std::chrono::duration<double>(reading.took).count());
        in_page.push_back(reading.in_page_ms);
      }
    }
    const double reading_median = Percentile(in_page, 0.5);
    const bool all_rounds = completed && (faults_ || bids == rounds_) && confirmations == rounds_ && errors_.empty() &&
                            (!fault_figures || MeetsTargets(*fault_figures)) &&
                            (page_ != "large" || reading_median <= kLargePageReadingMs);

    std::printf("rounds         %zu asked, %zu bids, %zu confirmations, %zu error boxes%s\n", rounds_, bids,
                confirmations, errors_.size(), completed ? "" : " (stopped by the time limit)");
    for (const auto& error : errors_) {
      std::printf("  error box: %s\n", error.c_str());
    }
    std::printf("reaction       median %.1f ms, p90 %.1f ms (product page served -> bid arrives)\n",
                Percentile(reactions, 0.5), Percentile(reactions, 0.9));
    std::printf("  of which     %.1f ms to the engine's \"finished\", %.1f ms to the press, %.1f ms pressing\n",
                Percentile(to_finished, 0.5), Percentile(to_press, 0.5), Percentile(press, 0.5));
    std::printf("active round   median %.1f ms (product GET -> confirmation answered)\n",
                Percentile(active_rounds, 0.5));
    std::printf("page reading   median %.1f ms, p90 %.1f ms in the page (the product page's text, %s);\n",
                reading_median, Percentile(in_page, 0.9), page_.empty() ? "the simulator's page" : page_.c_str());
    std::printf("  call         median %.1f ms with the wait for the engine to finish the page's own work\n",
                Percentile(readings, 0.5));
    const PerRound per_round = CountPerRound(requests, bids);
    const double connections = per_round.connections;
    if (proxy_) {
      std::printf("connections    %.1f new a round (round trip %.0f ms)\n", connections, round_trip_ms_);
    }
    const double style_requests = per_round.style_requests;
    std::printf("style sheet    %.1f requests a round (fetched or checked again)\n", style_requests);
    std::printf("memory         peak %.1f MiB PSS, %.1f MiB at the end, %zu processes\n", MiB(peak_pss_),
                MiB(final_pss), tree_.size());
    if (pss_at_check_round_) {
      std::printf("soak           %.1f MiB after round %zu, %.1f MiB after round %zu (%+.1f %%)\n",
                  MiB(pss_at_check_round_), kSoakCheckRound, MiB(final_pss), bids,
                  100.0 * (static_cast<double>(final_pss) / static_cast<double>(pss_at_check_round_) - 1));
    }
    std::printf("waiting CPU    %.2f %% of one core\n", wait_cpu);
    std::printf("start -> login %.3f s (without the simulator's own start)\n", start_to_login);
    if (fault_figures) {
      PrintFaultFigures(*fault_figures);
    }
    std::printf(
        "bench: rounds=%zu bids=%zu errors=%zu complete=%d reaction_median_ms=%.1f reaction_p90_ms=%.1f "
        "active_round_median_ms=%.1f reading_median_ms=%.1f reading_call_median_ms=%.1f peak_pss_mib=%.1f "
        "wait_cpu_percent=%.2f "
        "start_to_login_s=%.3f",
        rounds_, bids, errors_.size(), all_rounds ? 1 : 0, Percentile(reactions, 0.5), Percentile(reactions, 0.9),
        Percentile(active_rounds, 0.5), reading_median, Percentile(readings, 0.5), MiB(peak_pss_), wait_cpu,
        start_to_login);
    std::printf(" style_requests_per_round=%.1f", style_requests);
    if (proxy_) {
      std::printf(" rtt_ms=%.0f connections_per_round=%.1f", round_trip_ms_, connections);
    }
    if (pss_at_check_round_) {
      std::printf(" pss_round%zu_mib=%.1f pss_final_mib=%.1f", kSoakCheckRound, MiB(pss_at_check_round_),
                  MiB(final_pss));
    }
    if (fault_figures) {
      const FaultFigures& f = *fault_figures;
      std::printf(
          " faults=%zu faults_after_last_bid=%zu double_posts=%zu past_limit=%zu resume_median_s=%.1f "
          "resume_max_s=%.1f late_resumes=%zu "
          "long_faults=%zu long_faults_told=%zu long_faults_told_over=%zu",
          f.faults, f.after_last_bid, f.double_posts, f.past_limit, f.median_resume_s, f.slowest_resume_s,
          f.late_resumes, f.long_faults, f.long_faults_told, f.long_faults_told_over);
    }
    std::printf("\n");
    std::fflush(stdout);

    g_exit_code = all_rounds ? 0 : 1;
    SetNextSaveAnswer(SaveAnswer::No);
    form_->Close();
    ExitMainLoop();
  }

  // The figures of a run with faults, as the simulator saw it and the run told the user.
  FaultFigures MeasureFaultRun(const std::vector<MarketplaceServer::Request>& requests) const {
    return MeasureFaults(requests, told_, limit_, kResumeBoundSeconds);
  }

  void PrintFaultFigures(const FaultFigures& f) const {
    std::printf(
        "faults         %zu (seed %s; %zu more ended after the last bid), %zu double POSTs, %zu bids past the limit\n",
        f.faults, seed_.c_str(), f.after_last_bid, f.double_posts, f.past_limit);
    std::printf("  by kind     ");
    for (const auto& [kind, count] : f.kinds) {
      std::printf(" %s %zu", kind.c_str(), count);
    }
    std::printf("\n");
    std::printf("  resumed      median %.1f s, slowest %.1f s after a fault ended; %zu later than %.0f s\n",
                f.median_resume_s, f.slowest_resume_s, f.late_resumes, kResumeBoundSeconds);
    std::printf("  long faults  %zu, told while they lasted %zu, told of bids again %zu\n", f.long_faults,
                f.long_faults_told, f.long_faults_told_over);
  }

  static bool MeetsTargets(const FaultFigures& f) {
    return f.faults > 0 && f.double_posts == 0 && f.past_limit == 0 && f.late_resumes == 0 &&
           f.long_faults_told == f.long_faults && f.long_faults_told_over == f.long_faults;
  }

  std::size_t rounds_ = 20;
  double limit_ = 0;
  bool faults_ = false;
  std::string seed_ = "1";
  std::string page_;
  std::unique_ptr<NotificationServer> notifications_;
  std::vector<Told> told_;
  bool limit_reached_ = false;
  double round_trip_ms_ = 0;
  std::unique_ptr<LatencyProxy> proxy_;
  TemporaryFolder config_;
  // The user's own settings file and record of runs are not touched.
  ScopedEnvironment config_home_{"XDG_CONFIG_HOME", config_.Path()};
  ScopedEnvironment state_home_{"XDG_STATE_HOME", config_.Path()};
  std::unique_ptr<MarketplaceServer> server_;
  Clock::duration simulator_startup_{};
  TForm1* form_ = nullptr;
  TimingPort* timing_ = nullptr;
  std::vector<std::string> errors_;
  wxTimer sampler_;
  Clock::time_point deadline_;
  bool started_ = false;
  std::vector<pid_t> tree_;
  std::uint64_t peak_pss_ = 0;
  std::uint64_t pss_at_check_round_ = 0;
};

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();
  PrepareBrowserEngine();
  const int result = wxEntry(argc, argv);
  return result != 0 ? result : g_exit_code;
}
