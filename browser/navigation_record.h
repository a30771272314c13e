#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// What a port knows of the top-level document from an engine that reports
// navigations as WebView2 does: each navigation has an id, starts (and starts
// again at each redirect of the site's), may begin to load its document, and
// completes; the responses of every request the page makes arrive beside them,
// matched to the navigation by address. Keeps the promises of BrowserPort: the
// committed document's address, why it is not the page asked for, its
// Retry-After, whether it answers a form, and which finished documents are
// reported.
class NavigationRecord {
 public:
  using Id = std::uint64_t;

  // A finished document to report: its address, and the count of stops when it
  // finished (StillToReport).
  struct Completion {
    std::string url;
    std::uint64_t stops = 0;
  };

  // Navigation `id` starts for `url`, or (`redirected`) the site sent it on to `url`.
  void Starting(Id id, const std::string& url, bool redirected);
  // A response to one of the page's requests, for any frame or resource: only the
  // one to the navigation's own address counts (a fragment after "#" is never
  // sent, so it is not compared). `retry_after` is the header's value. It may
  // come after the navigation completed: it still counts for the document it
  // loaded, until another navigation starts.
  void ResponseReceived(const std::string& url, std::string_view method, int status,
                        const std::optional<std::string>& retry_after, std::time_t now);
  // The engine refused the certificate of the server of `url`, telling why in
  // `reason`: when that is the navigation's own address, the navigation ends as a
  // failure for that reason, however the engine ends it.
  void CertificateRefused(const std::string& url, const std::string& reason);
  // Navigation `id`'s document begins to load: it becomes the committed one.
  void ContentLoading(Id id);
  // Navigation `id` ended: `cancelled` by a stop or another navigation, else
  // failed for `failure` (the engine's reason) or, when that is empty, loaded;
  // `http_status` is the site's answer as the engine tells it with the
  // completion (0 when it does not), which stands when no response said it.
  // Gives the document to report, if any: a cancelled navigation shows nothing,
  // a failed one shows the engine's error page at its address.
  [[nodiscard]] std::optional<Completion> Completed(Id id, bool cancelled, const std::string& failure,
                                                    int http_status = 0);
  // Loading was stopped: a document finished before the stop but not yet
  // reported stays unreported.
  void Stopped() { ++stops_; }
  [[nodiscard]] bool StillToReport(const Completion& completion) const { return completion.stops == stops_; }

  // The committed document's address; empty before the first one.
  [[nodiscard]] const std::string& Url() const { return document_.url; }
  // BrowserPort::PageFailure.
  [[nodiscard]] std::string Failure() const;
  // BrowserPort::RetryAfter.
  [[nodiscard]] std::optional<std::uint64_t> RetryAfter() const;
  // BrowserPort::AnswersAForm.
  [[nodiscard]] bool AnswersAForm() const { return document_.answers_form; }

 private:
  struct Document {
    Id id = 0;
    // Where the navigation was asked to go, and where it is now after redirects.
    std::string first_url;
    std::string url;
    int status = 0;
    // Whether the site's answer at its address has come: the first one counts.
    bool answered = false;
    std::optional<std::uint64_t> retry_after;
    bool answers_form = false;
    std::string failure;
    std::string refusal;
  };

  // The navigation under way (or the last one), and the committed document.
  Document loading_;
  bool loading_committed_ = false;
  bool loading_done_ = true;
  Document document_;
  std::uint64_t stops_ = 0;
};
