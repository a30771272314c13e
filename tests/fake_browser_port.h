#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/errors.h"
#include "browser/browser_port.h"

// A browser that records what the cycle asks of it and shows the page the test
// chooses: its address, which element ids it has, and its text.
class FakeBrowserPort final : public BrowserPort {
 public:
  std::vector<std::string> calls;
  std::string location;
  std::set<std::string> elements;
  std::optional<std::string> root_text;
  // Runs inside the next page operation, as events do that arrive while a real
  // page is answering.
  std::function<void()> during_next_operation;

  // The browser has finished a page at `url` with these elements and this text.
  void Complete(const std::string& url, std::set<std::string> ids = {}, std::optional<std::string> text = {}) {
    location = url;
    elements = std::move(ids);
    root_text = std::move(text);
    Announce(url);
  }

  // Only the notification, with the page left as it is.
  void Announce(const std::string& url) {
    if (handler_) {
      handler_(url);
    }
  }

  void Navigate(const std::string& url) override { calls.push_back("Navigate " + url); }
  void Stop() override { calls.push_back("Stop"); }
  void Refresh() override { calls.push_back("Refresh"); }
  void SetOnDocumentComplete(DocumentCompleteHandler handler) override { handler_ = std::move(handler); }
  std::string LocationURL() override { return location; }

  void SetElementValue(const std::string& id, const std::string& value) override {
    Operate("SetValue " + id + "=" + value, id);
  }
  void SubmitElement(const std::string& id) override { Operate("Submit " + id, id); }
  void ClickElement(const std::string& id) override { Operate("Click " + id, id); }

  std::optional<std::string> RootOuterText() override {
    calls.push_back("RootOuterText");
    RunInterleaved();
    return root_text;
  }

 private:
  void Operate(const std::string& call, const std::string& id) {
    calls.push_back(call);
    RunInterleaved();
    if (!elements.contains(id)) {
      throw PageError("No element with id \"" + id + "\" on the page");
    }
  }

  void RunInterleaved() {
    if (auto interleaved = std::exchange(during_next_operation, nullptr)) {
      interleaved();
    }
  }

  DocumentCompleteHandler handler_;
};
