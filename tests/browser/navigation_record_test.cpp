/*
 * Replays the events a web engine sends for its top-level document and checks what
 * NavigationRecord makes of them. Small factories turn each event into a function, a table row
 * strings several together, and the loop runs them on a fresh record before reading its state.
 * Navigation events carry an id, while responses and refused certificates carry just an address,
 * so much of the table is about matching the two in whatever order they come. A last test covers
 * completions that a stop overtakes.
 */
#include "browser/navigation_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// 2026-12-16 10:00:00 UTC.
constexpr std::time_t kNow = 1797415200;

// The addresses share one host and differ in their path, so a response for the image can be told
// from the page's own by its address alone.
const std::string kLogin = "https://pazar.example/login.php";
const std::string kAccount = "https://pazar.example/hesabim.php";
const std::string kBid = "https://pazar.example/teklif_onay.php";
const std::string kImage = "https://pazar.example/logo.png";

// One engine event, and the addresses of the documents reported so far.
struct Events {
  // Lives as long as its row, so state carries over from one event to the next within a story.
  NavigationRecord record;
  // Grows by one for each completion the record hands out, in order, so a page reported twice
  // would show up twice.
  std::vector<std::string> reported;
};
using Event = std::function<void(Events&)>;

// The function runs after the row is built, so it keeps its own copies of id and url; a reference
// to a temporary such as the login address with a fragment would be dead by then.
Event Start(NavigationRecord::Id id, const std::string& url) {
  return [=](Events& e) { e.record.Starting(id, url, false); };
}
// A redirect keeps the id of its navigation and passes true, which is what sets it apart from a
// new start.
Event Redirect(NavigationRecord::Id id, const std::string& url) {
  return [=](Events& e) { e.record.Starting(id, url, true); };
}
// No id is passed, as the response is matched by address. The method is kept as a bare pointer, so
// it has to be a string literal or something else that outlives the row.
Event Response(const std::string& url, const char* method, int status,
               std::optional<std::string> retry_after = std::nullopt) {
  // The fixed time makes a Retry-After date come out as the same number of seconds on every run.
  return [=](Events& e) { e.record.ResponseReceived(url, method, status, retry_after, kNow); };
}
// Marks the point where the navigation's document replaces the one shown before.
Event Content(NavigationRecord::Id id) {
  return [=](Events& e) { e.record.ContentLoading(id); };
}
// Reported at once, as the event loop would when nothing else comes in between.
Event Done(NavigationRecord::Id id, const std::string& failure = {}, bool cancelled = false, int http_status = 0) {
  return [=](Events& e) {
    // Completed takes cancelled before the failure text, the other way round from Done. It gives
    // no value when there is nothing to report, as after a cancel or for a navigation that another
    // has replaced.
    if (const auto completion = e.record.Completed(id, cancelled, failure, http_status)) {
      e.reported.push_back(completion->url);
    }
  };
}
Event Cancelled(NavigationRecord::Id id) { return Done(id, "", true); }
// The reason is fixed, so rows can tell it from the engine's own text, which comes with the
// completion.
Event Refused(const std::string& url) {
  return [=](Events& e) { e.record.CertificateRefused(url, "Sertifikaya güvenilmiyor"); };
}

TEST(NavigationRecord, FollowsTheTopLevelDocumentThroughEachOrderOfEvents) {
  using Urls = std::vector<std::string>;
  // Stories come in pairs that differ by one event or by its place, such as a late response before
  // and after the next Start: the first still counts for the document, the second is dropped. When
  // adding a row, keep the events in the order the engine would send them, since the result rests
  // on that order.
  const struct {
    const char* story;
    std::vector<Event> events;
    // The address of the document shown, not of the one being loaded: Start and Response for the
    // account page leave the login page here until Content comes. A failed navigation that loaded
    // nothing also takes the place, as its error page is shown at that address.
    std::string url;
    // The site's status goes before the engine's reason, so 502 with an unknown error reads HTTP
    // 502. The status passed with the completion fills in when no response came, as with 404. A
    // refused certificate also goes before the engine's reason, and even a cancelled completion
    // then counts as a failure.
    std::string failure;
    // Seconds to wait, given just for an error status. The date 10:01:30 against the fixed
    // 10:00:00 gives 90, and the text 30 gives 30. A word such as soon gives no value, and neither
    // does 30 on a 200 answer.
    std::optional<std::uint64_t> retry_after;
    // A POST anywhere along the navigation's redirects is enough: the bid page answered by POST
    // with 303 and then fetched by GET is still the form's answer. A POST the page itself makes
    // for another address does not count, and the next navigation starts from false again.
    bool answers_form;
    // Can be empty while url is set: a navigation cancelled after its document began to load is
    // shown but not reported. Completing the same navigation twice reports it once.
    Urls reported;
  } cases[] = {
      {"nothing yet", {}, "", "", {}, false, {}},
      {"a page served as asked",
       {Start(1, kLogin), Response(kLogin, "GET", 200), Content(1), Done(1)},
       kLogin,
       "",
       {},
       false,
       Urls{kLogin}},
      {"the response after the document began to load",
       {Start(1, kLogin), Content(1), Response(kLogin, "GET", 503, "30"), Done(1)},
       kLogin,
       "HTTP 503",
       30,
       false,
       Urls{kLogin}},
      {"an error status with its Retry-After date",
       {Start(1, kLogin), Response(kLogin, "GET", 429, "Wed, 16 Dec 2026 10:01:30 GMT"), Content(1), Done(1, "x")},
       kLogin,
       "HTTP 429",
       90,
       false,
       Urls{kLogin}},
      {"a Retry-After that is no time",
       {Start(1, kLogin), Response(kLogin, "GET", 503, "soon"), Content(1), Done(1)},
       kLogin,
       "HTTP 503",
       {},
       false,
       Urls{kLogin}},
      {"a Retry-After on a good answer",
       {Start(1, kLogin), Response(kLogin, "GET", 200, "30"), Content(1), Done(1)},
       kLogin,
       "",
       {},
       false,
       Urls{kLogin}},
      {"another resource's status is not the page's",
       {Start(1, kLogin), Response(kImage, "GET", 500, "30"), Response(kLogin, "GET", 200), Content(1), Done(1)},
       kLogin,
       "",
       {},
       false,
       Urls{kLogin}},
      {"the page asking for its own address again after its answer",
       {Start(1, kLogin), Response(kLogin, "GET", 200), Content(1), Response(kLogin, "GET", 503, "30"), Done(1)},
       kLogin,
       "",
       {},
       false,
       Urls{kLogin}},
      {"a response after the navigation completed is still its document's",
       {Start(1, kLogin), Content(1), Done(1), Response(kLogin, "GET", 503, "30")},
       kLogin,
       "HTTP 503",
       30,
       false,
       Urls{kLogin}},
      {"the form's answer told only after the navigation completed",
       {Start(1, kBid), Content(1), Done(1), Response(kBid, "POST", 200)},
       kBid,
       "",
       {},
       true,
       Urls{kBid}},
      {"a late response once the next navigation started is no one's",
       {Start(1, kLogin), Content(1), Done(1), Start(2, kAccount), Response(kLogin, "GET", 503, "30")},
       kLogin,
       "",
       {},
       false,
       Urls{kLogin}},
      {"the status the engine tells with the completion when no response came",
       {Start(1, kLogin), Content(1), Done(1, "", false, 404)},
       kLogin,
       "HTTP 404",
       {},
       false,
       Urls{kLogin}},
      {"a response after the completion's status adds its Retry-After",
       {Start(1, kLogin), Content(1), Done(1, "", false, 503), Response(kLogin, "GET", 503, "30")},
       kLogin,
       "HTTP 503",
       30,
       false,
       Urls{kLogin}},
      {"a failure that loaded nothing shows its error page at its address",
       {Start(1, kLogin), Done(1, "Sunucuya bağlanılamadı")},
       kLogin,
       "Sunucuya bağlanılamadı",
       {},
       false,
       Urls{kLogin}},
      {"an error page that loads as a document",
       {Start(1, kLogin), Content(1), Done(1, "Sunucuya bağlanılamadı")},
       kLogin,
       "Sunucuya bağlanılamadı",
       {},
       false,
       Urls{kLogin}},
      {"the site's status before the engine's reason",
       {Start(1, kLogin), Response(kLogin, "GET", 502), Content(1), Done(1, "Bilinmeyen hata")},
       kLogin,
       "HTTP 502",
       {},
       false,
       Urls{kLogin}},
      {"a cancelled navigation leaves the document as it was",
       {Start(1, kLogin), Content(1), Done(1), Start(2, kAccount), Response(kAccount, "GET", 503), Cancelled(2)},
       kLogin,
       "",
       {},
       false,
       Urls{kLogin}},
      {"a navigation cancelled after its document began to load is not reported",
       {Start(1, kLogin), Content(1), Cancelled(1)},
       kLogin,
       "",
       {},
       false,
       {}},
      {"a navigation given way to another is not reported",
       {Start(1, kLogin), Start(2, kAccount), Done(1), Content(2), Done(2)},
       kAccount,
       "",
       {},
       false,
       Urls{kAccount}},
      {"the old navigation's late events change nothing",
       {Start(1, kLogin), Start(2, kAccount), Content(1), Response(kLogin, "POST", 503), Content(2), Done(2)},
       kAccount,
       "",
       {},
       false,
       Urls{kAccount}},
      {"a form's answer",
       {Start(1, kBid), Response(kBid, "POST", 200), Content(1), Done(1)},
       kBid,
       "",
       {},
       true,
       Urls{kBid}},
      {"a form's answer through a redirect to another address",
       {Start(1, kLogin), Redirect(1, kAccount), Response(kLogin, "POST", 302), Response(kAccount, "GET", 200),
        Content(1), Done(1)},
       kAccount,
       "",
       {},
       true,
       Urls{kAccount}},
      {"a form's answer redirected to its own address",
       {Start(1, kBid), Response(kBid, "POST", 303), Redirect(1, kBid), Response(kBid, "GET", 200), Content(1),
        Done(1)},
       kBid,
       "",
       {},
       true,
       Urls{kBid}},
      {"a redirect's status is not the page's",
       {Start(1, kLogin), Response(kLogin, "GET", 302), Redirect(1, kAccount), Response(kAccount, "GET", 200),
        Content(1), Done(1)},
       kAccount,
       "",
       {},
       false,
       Urls{kAccount}},
      {"a redirect to an error answer",
       {Start(1, kLogin), Redirect(1, kAccount), Response(kAccount, "GET", 503, "5"), Content(1), Done(1)},
       kAccount,
       "HTTP 503",
       5,
       false,
       Urls{kAccount}},
      {"a page's own request by POST is no form answer",
       {Start(1, kLogin), Response(kLogin, "GET", 200), Content(1), Response(kImage, "POST", 200), Done(1)},
       kLogin,
       "",
       {},
       false,
       Urls{kLogin}},
      {"the next page is no longer a form's answer",
       {Start(1, kBid), Response(kBid, "POST", 200), Content(1), Done(1), Start(2, kBid), Response(kBid, "GET", 200),
        Content(2), Done(2)},
       kBid,
       "",
       {},
       false,
       (Urls{kBid, kBid})},
      {"the next page no longer fails",
       {Start(1, kLogin), Done(1, "Sunucuya bağlanılamadı"), Start(2, kLogin), Response(kLogin, "GET", 200), Content(2),
        Done(2)},
       kLogin,
       "",
       {},
       false,
       (Urls{kLogin, kLogin})},
      {"a refused certificate ends the navigation as a failure, cancelled or not",
       {Start(1, kLogin), Refused(kLogin), Cancelled(1)},
       kLogin,
       "Sertifikaya güvenilmiyor",
       {},
       false,
       Urls{kLogin}},
      {"a refused certificate wins over the engine's own reason",
       {Start(1, kLogin), Refused(kLogin), Done(1, "Bilinmeyen hata")},
       kLogin,
       "Sertifikaya güvenilmiyor",
       {},
       false,
       Urls{kLogin}},
      {"a refused certificate after a redirect",
       {Start(1, kLogin), Redirect(1, kAccount), Refused(kAccount), Cancelled(1)},
       kAccount,
       "Sertifikaya güvenilmiyor",
       {},
       false,
       Urls{kAccount}},
      {"another resource's refused certificate is not the page's",
       {Start(1, kLogin), Refused(kImage), Content(1), Done(1)},
       kLogin,
       "",
       {},
       false,
       Urls{kLogin}},
      {"the fragment is no part of the address a response is matched by",
       {Start(1, kLogin + "#giris"), Response(kLogin, "POST", 503), Content(1), Done(1)},
       kLogin + "#giris",
       "HTTP 503",
       {},
       true,
       Urls{kLogin + "#giris"}},
      {"a second completion of the same navigation",
       {Start(1, kLogin), Content(1), Done(1), Done(1)},
       kLogin,
       "",
       {},
       false,
       Urls{kLogin}},
      {"a committed document stays while the next one loads",
       {Start(1, kLogin), Response(kLogin, "GET", 503), Content(1), Done(1), Start(2, kAccount),
        Response(kAccount, "POST", 200)},
       kLogin,
       "HTTP 503",
       {},
       false,
       Urls{kLogin}},
  };
  for (const auto& c : cases) {
    // A new record for each story, so that no document or failure leaks into the next.
    Events e;
    for (const Event& event : c.events) {
      event(e);
    }
    // The state is read once, after the last event, so a story that is to check a moment in
    // between has to end there. The story's text names the row that failed.
    EXPECT_EQ(e.record.Url(), c.url) << c.story;
    EXPECT_EQ(e.record.Failure(), c.failure) << c.story;
    EXPECT_EQ(e.record.RetryAfter(), c.retry_after) << c.story;
    EXPECT_EQ(e.record.AnswersAForm(), c.answers_form) << c.story;
    EXPECT_EQ(e.reported, c.reported) << c.story;
  }
}

// A completion is handed out first and reported later, so a stop can fall between the two;
// StillToReport is asked at the time of reporting.
TEST(NavigationRecord, AStopKeepsBackWhatFinishedBeforeIt) {
  NavigationRecord record;
  record.Starting(1, kLogin, false);
  record.ContentLoading(1);
  const auto before_stop = record.Completed(1, false, "");
  // The value is dereferenced below, so the test has to end here if there is none.
  ASSERT_TRUE(before_stop);
  // Asking does not use the completion up: the same one is asked about again after the stop.
  EXPECT_TRUE(record.StillToReport(*before_stop));
  record.Stopped();
  // The stop changed the answer for a completion taken before it, though that object itself was
  // not touched.
  EXPECT_FALSE(record.StillToReport(*before_stop));

  // The stop holds back what came before it and no more: a navigation started afterwards is
  // reported as usual, with no call needed to lift the stop.
  record.Starting(2, kAccount, false);
  record.ContentLoading(2);
  const auto after_stop = record.Completed(2, false, "");
  ASSERT_TRUE(after_stop);
  EXPECT_EQ(after_stop->url, kAccount);
  EXPECT_TRUE(record.StillToReport(*after_stop));
}

}  // namespace
