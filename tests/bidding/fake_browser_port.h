#pragma once

#include <cctype>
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
  // The page's text as shown, and what it holds besides that nobody sees.
  std::optional<std::string> root_text;
  std::string hidden_text;
  // Why the page is not the one the site served (PageFailure), and how long the
  // site asked to be left alone (RetryAfter).
  std::string failure;
  std::optional<std::uint64_t> retry_after;
  // What pressing a control with that id comes to when the element is there and
  // the page is the one guarded; Pressed unless listed.
  std::map<std::string, PressResult> press_results;
  // The guard of each press, in order.
  std::vector<PressGuard> press_guards;
  // Runs inside the next page operation, as events do that arrive while a real
  // page is answering.
  std::function<void()> during_next_operation;
  // Told of each call as it is made, with the page as it is then.
  std::function<void(const std::string& call)> on_call;

  // The browser has finished a page at `url` with these elements and this text.
  void Complete(const std::string& url, std::set<std::string> ids = {}, std::optional<std::string> text = {}) {
    ++document_;
    answers_form_ = std::exchange(form_sent_, false);
    location = url;
    form_actions.clear();
    elements = std::move(ids);
    root_text = std::move(text);
    hidden_text.clear();
    failure.clear();
    retry_after.reset();
    Announce(url);
  }

  // The browser shows a page of its own for `url`, which could not be loaded, or
  // the site answered it with an error page.
  void Fail(const std::string& url, const std::string& reason, std::optional<std::uint64_t> wait_asked = {}) {
    ++document_;
    answers_form_ = std::exchange(form_sent_, false);
    location = url;
    form_actions.clear();
    elements.clear();
    root_text = "Sayfa yüklenemedi";
    hidden_text.clear();
    failure = reason;
    retry_after = wait_asked;
    Announce(url);
  }

  // Only the notification, with the page left as it is.
  void Announce(const std::string& url) {
    if (handler_) {
      handler_(url);
    }
  }

  // After Abandon, as the real port: page calls throw unrecorded, loading calls do
  // nothing.
  bool abandoned = false;

  void Navigate(const std::string& url) override {
    if (!abandoned) {
      Record("Navigate " + url);
      form_sent_ = false;
    }
  }
  void Stop() override { Record("Stop"); }
  void Refresh() override {
    if (!abandoned) {
      Record("Refresh");
      form_sent_ = false;
    }
  }
  void SetOnDocumentComplete(DocumentCompleteHandler handler) override { handler_ = std::move(handler); }
  void Abandon() override {
    Record("Abandon");
    abandoned = true;
  }
  std::string LocationURL() override { return location; }
  std::string PageFailure() override { return failure; }
  std::optional<std::uint64_t> RetryAfter() override { return retry_after; }
  // As the engine: the next page answers a form once one has been sent, until
  // another load is asked for.
  bool AnswersAForm() override { return answers_form_; }

  void SetElementValue(std::string_view id, const std::string& value) override {
    Operate("SetValue " + std::string(id) + "=" + value, id);
  }
  // Sends only when the form's origin is the destination's, as it is once the call
  // has run (during_next_operation may move the form).
  bool SubmitFormTo(std::string_view id, std::string_view destination) override {
    Operate("Submit " + std::string(id), id);
    form_sent_ = Origin(ActionOf(std::string(id))) == Origin(destination);
    return form_sent_;
  }
  // The page's checks as the real port's script makes them, once the call has run.
  PressResult PressSubmitControl(std::string_view id, const PressGuard& guard) override {
    ThrowIfAbandoned();
    Record("Click " + std::string(id));
    press_guards.push_back(guard);
    RunInterleaved();
    ThrowIfAbandoned();
    if (guard.page.substr(0, guard.page.find('#')) != location.substr(0, location.find('#')) ||
        (!guard.document_mark.empty() && guard.document_mark != Mark())) {
      return {PressOutcome::PageChanged, ""};
    }
    if (!elements.contains(std::string(id))) {
      return {PressOutcome::Missing, ""};
    }
    const auto listed = press_results.find(std::string(id));
    const PressResult result = listed != press_results.end() ? listed->second : PressResult{PressOutcome::Pressed, ""};
    form_sent_ = result.outcome == PressOutcome::Pressed;
    return result;
  }

  std::optional<std::string> FormActionURL(std::string_view id) override {
    RunInterleaved();
    ThrowIfAbandoned();
    const std::string form(id);
    if (!elements.contains(form)) {
      return std::nullopt;
    }
    return ActionOf(form);
  }

  std::optional<PageText> ReadPageText() override {
    ThrowIfAbandoned();
    Record("ReadPageText");
    RunInterleaved();
    ThrowIfAbandoned();
    if (!root_text) {
      return std::nullopt;
    }
    return PageText{*root_text, *root_text + " " + hidden_text, Mark(), 0};
  }

 private:
  void Record(const std::string& call) {
    calls.push_back(call);
    if (on_call) {
      on_call(call);
    }
  }

  void Operate(const std::string& call, std::string_view id) {
    ThrowIfAbandoned();
    Record(call);
    RunInterleaved();
    ThrowIfAbandoned();
    if (!elements.contains(std::string(id))) {
      throw PageError("Sayfada \"" + std::string(id) + "\" kimlikli öğe yok");
    }
  }

  std::string ActionOf(const std::string& form) const {
    const auto action = form_actions.find(form);
    return action != form_actions.end() ? action->second : location;
  }

  // "scheme://host:port" of an absolute address, in lower case.
  static std::string Origin(std::string_view url) {
    const std::size_t authority = url.find("://");
    std::string origin(
        url.substr(0, url.find_first_of("/?#", authority == std::string_view::npos ? 0 : authority + 3)));
    for (char& c : origin) {
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return origin;
  }

  void ThrowIfAbandoned() const {
    if (abandoned) {
      throw PageError("Pencere kapanıyor");
    }
  }

  void RunInterleaved() {
    if (auto interleaved = std::exchange(during_next_operation, nullptr)) {
      interleaved();
    }
  }

  // Each finished page is a document of its own, with a mark of its own.
  std::string Mark() const { return "document " + std::to_string(document_); }

  DocumentCompleteHandler handler_;
  int document_ = 0;
  bool form_sent_ = false;
  bool answers_form_ = false;
};
