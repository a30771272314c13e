#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/browser_port.h"

// Passes everything to a real browser port and notes when each page finished and
// each control was pressed.
class TimingPort final : public BrowserPort {
 public:
  using Clock = std::chrono::steady_clock;

  struct Completion {
    Clock::time_point when;
    std::string url;
  };

  TimingPort(std::unique_ptr<BrowserPort> inner, std::function<void(std::size_t presses)> on_press)
      : inner_(std::move(inner)), on_press_(std::move(on_press)) {}

  [[nodiscard]] const std::vector<Completion>& Completions() const { return completions_; }

  void Navigate(const std::string& url) override { inner_->Navigate(url); }
  void Stop() override { inner_->Stop(); }
  void Refresh() override { inner_->Refresh(); }
  void SetOnDocumentComplete(DocumentCompleteHandler handler) override {
    inner_->SetOnDocumentComplete([this, handler = std::move(handler)](const std::string& url) {
      completions_.push_back({Clock::now(), url});
      handler(url);
    });
  }
  std::string LocationURL() override { return inner_->LocationURL(); }
  void SetElementValue(const std::string& id, const std::string& value) override { inner_->SetElementValue(id, value); }
  void SubmitElement(const std::string& id) override { inner_->SubmitElement(id); }
  void ClickElement(const std::string& id) override {
    inner_->ClickElement(id);
    on_press_(++presses_);
  }
  std::optional<std::string> RootOuterText() override { return inner_->RootOuterText(); }

 private:
  std::unique_ptr<BrowserPort> inner_;
  std::function<void(std::size_t)> on_press_;
  std::vector<Completion> completions_;
  std::size_t presses_ = 0;
};
