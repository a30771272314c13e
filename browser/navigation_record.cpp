#include "browser/navigation_record.h"

#include "browser/retry_after.h"

namespace {

bool SameResource(std::string_view a, std::string_view b) {
  return a.substr(0, a.find('#')) == b.substr(0, b.find('#'));
}

}  // namespace

void NavigationRecord::Starting(Id id, const std::string& url, bool redirected) {
  if (redirected && id == loading_.id && !loading_done_) {
    // The site's status and Retry-After are its answer at the new address's; the
    // form answer stays what the navigation was.
    loading_.url = url;
    loading_.status = 0;
    loading_.retry_after.reset();
    return;
  }
  loading_ = Document();
  loading_.id = id;
  loading_.first_url = url;
  loading_.url = url;
  loading_committed_ = false;
  loading_done_ = false;
}

void NavigationRecord::ResponseReceived(const std::string& url, std::string_view method, int status,
                                        const std::optional<std::string>& retry_after, std::time_t now) {
  // After the navigation ended, only for the document it left shown.
  if (loading_done_ && !loading_committed_) {
    return;
  }
  if (SameResource(url, loading_.first_url) && method == "POST") {
    loading_.answers_form = true;
  }
  if (SameResource(url, loading_.url) && !loading_.answered) {
    loading_.answered = true;
    loading_.status = status;
    loading_.retry_after = retry_after ? ParseRetryAfter(*retry_after, now) : std::nullopt;
  }
  if (loading_committed_) {
    document_ = loading_;
  }
}

void NavigationRecord::CertificateRefused(const std::string& url, const std::string& reason) {
  if (!loading_done_ && SameResource(url, loading_.url)) {
    loading_.refusal = reason;
  }
}

void NavigationRecord::ContentLoading(Id id) {
  if (id != loading_.id || loading_done_) {
    return;
  }
  loading_committed_ = true;
  document_ = loading_;
}

std::optional<NavigationRecord::Completion> NavigationRecord::Completed(Id id, bool cancelled,
                                                                        const std::string& failure, int http_status) {
  if (id != loading_.id || loading_done_) {
    return std::nullopt;
  }
  loading_done_ = true;
  if (cancelled && loading_.refusal.empty()) {
    return std::nullopt;
  }
  // A failure that loaded nothing shows the engine's error page at the address
  // that failed: committed now, if not before.
  loading_.failure = loading_.refusal.empty() ? failure : loading_.refusal;
  if (loading_.status == 0) {
    loading_.status = http_status;
  }
  loading_committed_ = true;
  document_ = loading_;
  return Completion{document_.url, stops_};
}

std::string NavigationRecord::Failure() const {
  if (document_.status >= 400) {
    return "HTTP " + std::to_string(document_.status);
  }
  return document_.failure;
}

std::optional<std::uint64_t> NavigationRecord::RetryAfter() const {
  return document_.status >= 400 ? document_.retry_after : std::nullopt;
}
