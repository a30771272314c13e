#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/browser_port.h"

// Passes everything to a real browser port and notes when each page finished, each
// control was pressed, each reload began and how long each page reading took, with a reading of `meter` (the CPU
// time used so far) at the finishes and reloads.
class TimingPort final : public BrowserPort {
 public:
  using Clock = std::chrono::steady_clock;

  struct Completion {
    Clock::time_point when;
    std::string url;
    std::uint64_t meter;
  };

  // `on_reload` runs once a reload has been asked for, with the number of presses so far.
  TimingPort(std::unique_ptr<BrowserPort> inner, std::function<std::uint64_t()> meter,
             std::function<void(std::size_t presses)> on_reload)
      : inner_(std::move(inner)), meter_(std::move(meter)), on_reload_(std::move(on_reload)) {}

  struct Press {
    Clock::time_point started;
    Clock::time_point finished;
  };

  [[nodiscard]] const std::vector<Completion>& Completions() const { return completions_; }
  [[nodiscard]] const std::vector<Press>& Presses() const { return presses_; }
  struct Reload {
    Clock::time_point when;
    std::uint64_t meter;
  };

  [[nodiscard]] const std::vector<Reload>& Refreshes() const { return refreshes_; }
  // How long each reading of a page's text took, and of which page.
  struct Reading {
    std::string url;
    // From the call to its answer, and in the page alone (PageText::took_ms).
    Clock::duration took;
    double in_page_ms;
  };
  [[nodiscard]] const std::vector<Reading>& Readings() const { return readings_; }

  void Navigate(const std::string& url) override { inner_->Navigate(url); }
  void Stop() override { inner_->Stop(); }
  void Refresh() override {
    refreshes_.push_back({Clock::now(), meter_()});
    inner_->Refresh();
    on_reload_(presses_.size());
  }
  void Abandon() override { inner_->Abandon(); }
  void SetOnDocumentComplete(DocumentCompleteHandler handler) override {
    inner_->SetOnDocumentComplete([this, handler = std::move(handler)](const std::string& url) {
      completions_.push_back({Clock::now(), url, meter_()});
      handler(url);
    });
  }
  std::string LocationURL() override { return inner_->LocationURL(); }
  std::string PageFailure() override { return inner_->PageFailure(); }
  std::optional<std::uint64_t> RetryAfter() override { return inner_->RetryAfter(); }
  bool AnswersAForm() override { return inner_->AnswersAForm(); }
  void SetElementValue(std::string_view id, const std::string& value) override { inner_->SetElementValue(id, value); }
  bool SubmitFormTo(std::string_view id, std::string_view destination) override {
    return inner_->SubmitFormTo(id, destination);
  }
  PressResult PressSubmitControl(std::string_view id, const PressGuard& guard) override {
    const auto started = Clock::now();
    PressResult result = inner_->PressSubmitControl(id, guard);
    if (result.outcome == PressOutcome::Pressed) {
      presses_.push_back({started, Clock::now()});
    }
    return result;
  }
  std::optional<std::string> FormActionURL(std::string_view id) override { return inner_->FormActionURL(id); }
  std::optional<PageText> ReadPageText() override {
    const auto started = Clock::now();
    auto text = inner_->ReadPageText();
    readings_.push_back({inner_->LocationURL(), Clock::now() - started, text ? text->took_ms : 0});
    return text;
  }

 private:
  std::unique_ptr<BrowserPort> inner_;
  std::function<std::uint64_t()> meter_;
  std::function<void(std::size_t)> on_reload_;
  std::vector<Completion> completions_;
  std::vector<Press> presses_;
  std::vector<Reload> refreshes_;
  std::vector<Reading> readings_;
};
