#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "browser/browser_port.h"
#include "core/errors.h"

// A browser that records what the cycle asks of it and shows the page the test
// chooses: its address, which element ids it has, and its text.
class FakeBrowserPort final : public BrowserPort {
 public:
  std::vector<std::string> calls;
  std::string location;
  std::set<std::string> elements;
  // Where each form submits to; a form not listed submits to the page's own address.
  std::map<std::string, std::string> form_actions;
  std::optional<std::string> root_text;
  // Runs inside the next page operation, as events do that arrive while a real
  // page is answering.
  std::function<void()> during_next_operation;
  // Told of each call as it is made, with the page as it is then.
  std::function<void(const std::string& call)> on_call;

  // The browser has finished a page at `url` with these elements and this text.
  void Complete(const std::string& url, std::set<std::string> ids = {}, std::optional<std::string> text = {}) {
    location = url;
    form_actions.clear();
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

  void Navigate(const std::string& url) override { Record("Navigate " + url); }
  void Stop() override { Record("Stop"); }
  void Refresh() override { Record("Refresh"); }
  void SetOnDocumentComplete(DocumentCompleteHandler handler) override { handler_ = std::move(handler); }
  std::string LocationURL() override { return location; }

  void SetElementValue(std::string_view id, const std::string& value) override {
    Operate("SetValue " + std::string(id) + "=" + value, id);
  }
  void SubmitElement(std::string_view id) override { Operate("Submit " + std::string(id), id); }
  void ClickElement(std::string_view id) override { Operate("Click " + std::string(id), id); }

  std::optional<std::string> FormActionURL(std::string_view id) override {
    RunInterleaved();
    const std::string form(id);
    if (!elements.contains(form)) {
      return std::nullopt;
    }
    const auto action = form_actions.find(form);
    return action != form_actions.end() ? action->second : location;
  }

  std::optional<std::string> RootOuterText() override {
    Record("RootOuterText");
    RunInterleaved();
    return root_text;
  }

 private:
  void Record(const std::string& call) {
    calls.push_back(call);
    if (on_call) {
      on_call(call);
    }
  }

  void Operate(const std::string& call, std::string_view id) {
    Record(call);
    RunInterleaved();
    if (!elements.contains(std::string(id))) {
      throw PageError("No element with id \"" + std::string(id) + "\" on the page");
    }
  }

  void RunInterleaved() {
    if (auto interleaved = std::exchange(during_next_operation, nullptr)) {
      interleaved();
    }
  }

  DocumentCompleteHandler handler_;
};
