#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/uiaction.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bidding/decimal.h"
#include "harness/certificate_trust.h"
#include "harness/free_port.h"
#include "harness/marketplace_events.h"
#include "harness/marketplace_server.h"
#include "tests/window/window_fixture.h"
#include "webkit/webview_port.h"

namespace {

using namespace std::chrono_literals;
using Texts = std::vector<std::string>;

// The main window with the real engine, against the simulated marketplace.
class WebViewCycle : public WindowTest {
 protected:
  struct Fields {
    std::string password = "demo-şifre";
    std::string limit = "0";
  };

  // Opened by each test, once its marketplace runs.
  void SetUp() override {}

  void Open(const MarketplaceServer& server, const Fields& fields, bool trust_certificate = true) {
    if (trust_certificate) {
      TrustCertificateForLocalhost(server.CertificateFile());
    }
    WindowTest::Open(server.Host(), MakeWebViewBrowser);
    Put(form->TxAdres, "https://" + server.Host() + "/urun.php?id=42");
    Put(form->TxUser, "demo");
    Put(form->TxPass, fields.password);
    Put(form->TxLimit, fields.limit);
    Type(form->TxBekle, "1");
    form->Show();
  }

  static Texts Posts(const MarketplaceServer& server) {
    Texts posts;
    for (const auto& request : server.Requests()) {
      if (request.method == "POST" && !request.event.ends_with("-served")) {
        posts.push_back(request.path + " " + request.event);
      }
    }
    return posts;
  }
};

TEST_F(WebViewCycle, TheBrowserFillsItsPlaceAndFollowsTheWindow) {
  MarketplaceServer server;
  Open(server, {});
  const auto shown = [this] {
    GtkAllocation view;
    gtk_widget_get_allocation(form->WebBrowser1->GetHandle(), &view);
    return wxRect(view.x, view.y, view.width, view.height);
  };
  // The engine's view takes its place once the display has laid it out.
  EXPECT_TRUE(PumpUntil([&] { return shown() == wxRect(0, 30, 776, 386); }, 10s))
      << shown().GetWidth() << "x" << shown().GetHeight();
  EXPECT_EQ(form->WebBrowser1->GetRect(), wxRect(0, 30, 776, 386));

  form->SetClientSize(wxSize(976, 536));
  form->Layout();
  EXPECT_TRUE(PumpUntil([&] { return shown() == wxRect(0, 30, 976, 486); }, 10s))
      << shown().GetWidth() << "x" << shown().GetHeight();
  EXPECT_EQ(form->WebBrowser1->GetRect(), wxRect(0, 30, 976, 486));
}

TEST_F(WebViewCycle, TabGoesThroughThePageAndOnToTheNextControl) {
  MarketplaceServer server;
  Open(server, {});
  // Over plain http, so that the login step leaves the page alone.
  const std::string page = "http://" + server.Host() + "/yanki.php";
  form->Browser().Navigate(page);
  ASSERT_TRUE(PumpUntil(
      [&] { return form->Browser().LocationURL() == page && form->Browser().FormActionURL("yanki").has_value(); },
      10s));

  // Keys go to the window under the pointer on a display without a window manager.
  wxUIActionSimulator keyboard;
  form->Raise();
  keyboard.MouseMove(form->TxAdres->GetScreenPosition() + wxPoint(5, 5));
  form->TxAdres->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == form->TxAdres; }, 10s));
  // Presses a key and waits until it has been handled everywhere: the display has
  // delivered it, the view has passed it to the page, the page has answered a
  // script sent after it (so it has handled the key, and told the view whether
  // the focus leaves it), and the focus has reached `expected`.
  const auto press = [&](int key, wxWindow* expected, int modifiers = wxMOD_NONE) {
    keyboard.Char(key, modifiers);
    gdk_display_sync(gdk_display_get_default());
    for (int i = 0; i < 1000 && gtk_events_pending(); ++i) {
      gtk_main_iteration_do(FALSE);
    }
    (void)form->Browser().FormActionURL("yanki");
    return PumpUntil([&] { return wxWindow::FindFocus() == expected; }, 10s);
  };
  EXPECT_TRUE(press(WXK_TAB, form->WebBrowser1, wxMOD_SHIFT));
  EXPECT_TRUE(press(WXK_TAB, form->WebBrowser1));
  EXPECT_TRUE(press('k', form->WebBrowser1));
  EXPECT_TRUE(press(WXK_TAB, form->TxAdres));
  // Backwards: into the page, through it, and out to the control before it.
  EXPECT_TRUE(press(WXK_TAB, form->WebBrowser1, wxMOD_SHIFT));
  EXPECT_TRUE(press(WXK_TAB, form->WebBrowser1, wxMOD_SHIFT));
  EXPECT_TRUE(press(WXK_TAB, form->Panel2, wxMOD_SHIFT));

  // The key reached the page's field.
  EXPECT_TRUE(form->Browser().SubmitFormTo("yanki", page));
  ASSERT_TRUE(WaitForEvent(server, "echo", 1, 10s));
  EXPECT_EQ(server.RequestsWithEvent("echo").front().user, "k");
}

TEST_F(WebViewCycle, BidsWhileThePriceIsWithinTheLimitThenStopsAndLogsOut) {
  MarketplaceServer server;
  Open(server, {.limit = "150"});
  ClickButton();

  // 125,50 → 135,50 → 145,50 → 155,50: three bids, then the limit is passed.
  ASSERT_TRUE(WaitForStatus("Fiyat limitine ulaşılmış!", 60s)) << Status();
  EXPECT_EQ(Caption(), "Başlat");
  EXPECT_EQ(form->ArmedStep(), Step::None);
  ASSERT_TRUE(WaitForEvent(server, "logout", 1, 10s));

  const auto logins = server.RequestsWithEvent("login-ok");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].user, "demo");
  EXPECT_TRUE(logins[0].tls);
  EXPECT_EQ(Posts(server),
            (Texts{"/login.php login-ok", "/teklif.php bid", "/teklif_onay.php confirm", "/teklif.php bid",
                   "/teklif_onay.php confirm", "/teklif.php bid", "/teklif_onay.php confirm"}));
  // Opened after the login and after each confirmation, reloaded after each wait.
  EXPECT_EQ(server.RequestsWithEvent("product").size(), 7u);
  EXPECT_FALSE(server.RequestsWithEvent("logout")[0].tls);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(WebViewCycle, StopsWhenARivalTakesThePricePastTheLimit) {
  MarketplaceServer server({"--rival-every", "1.5"});
  Open(server, {.limit = "175"});
  ClickButton();
  ASSERT_TRUE(WaitForStatus("Fiyat limitine ulaşılmış!", 60s)) << Status();
  ASSERT_TRUE(WaitForEvent(server, "logout", 1, 10s));

  // Every bid was placed on a product page that showed a price within the limit,
  // and confirmed.
  std::string shown;
  std::size_t bids = 0;
  for (const auto& request : server.Requests()) {
    if (request.event == "product") {
      shown = request.price;
    } else if (request.event == "bid") {
      ++bids;
      EXPECT_LE(ParseDecimal(shown), 175.0L) << shown;
    }
  }
  EXPECT_GE(bids, 1u);
  EXPECT_EQ(server.RequestsWithEvent("confirm").size(), bids);
  EXPECT_EQ(server.RequestsWithEvent("logout").size(), 1u);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(WebViewCycle, StopDuringTheWaitLogsOutAndNeverReloads) {
  MarketplaceServer server;
  Open(server, {});
  ClickButton();
  ASSERT_TRUE(WaitForStatus("1 saniye bekleniyor", 30s));
  ClickButton();
  EXPECT_EQ(Status(), "Hazır");
  ASSERT_TRUE(WaitForEvent(server, "logout", 1, 10s));
  PumpFor(2500ms);

  const auto requests = server.Requests();
  const auto logout = std::find_if(requests.begin(), requests.end(), [](auto& r) { return r.event == "logout"; });
  EXPECT_TRUE(std::none_of(logout, requests.end(), [](auto& r) { return r.event == "product"; }));
  EXPECT_EQ(server.RequestsWithEvent("bid").size(), 1u);
  EXPECT_EQ(Caption(), "Başlat");
}

TEST_F(WebViewCycle, WithoutABidControlThePageIsReloadedEveryWait) {
  MarketplaceServer server({"--no-bid-control"});
  Open(server, {});
  ClickButton();
  ASSERT_TRUE(WaitForEvent(server, "product", 3, 20s));
  // From the third round in a row the status line says why no bid goes.
  EXPECT_TRUE(WaitForStatus("Teklif düğmesi yok, 1 saniye bekleniyor", 5s)) << Status();
  EXPECT_TRUE(server.RequestsWithEvent("bid").empty());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A page the cycle cannot work is said on the status line and opened again after
// each wait; nothing is bid on it, no error box.
TEST_F(WebViewCycle, APageWithoutAPriceIsOpenedAgainEveryWaitAndNeverBidOn) {
  const struct {
    std::vector<std::string> options;
    std::string status;
  } cases[] = {
      {{"--no-marker"}, "Fiyat bulunamadı, 1 saniye bekleniyor"},
      {{"--thousands", "--start-price", "1250"},
       "Fiyat kontrol edilemedi (' 1.250,00' sayı değil), 1 saniye bekleniyor"},
  };
  for (const auto& page : cases) {
    MarketplaceServer server(page.options);
    Open(server, {.limit = "2000"});
    ClickButton();
    EXPECT_TRUE(WaitForStatus(page.status, 20s)) << Status();
    EXPECT_TRUE(WaitForEvent(server, "product", 3, 20s)) << page.status;
    EXPECT_TRUE(server.RequestsWithEvent("bid").empty()) << page.status;
    EXPECT_EQ(Caption(), "Durdur");
    DestroyWindow();
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// For two answers, or for six seconds (the rounds of a 1 s wait meet it twice or more).
TEST_F(WebViewCycle, AProductPageAnsweredWithAnErrorIsOpenedAgainAndBidOn) {
  const struct {
    const char* option;
    std::string status;
    std::size_t fewest_answers;
    std::size_t most_answers;
  } cases[] = {{"/urun.php=503*2", "503", 2, 2}, {"/urun.php=502*6s", "502", 2, 12}};
  for (const auto& error : cases) {
    MarketplaceServer server({"--http-error", error.option});
    Open(server, {});
    ClickButton();
    EXPECT_TRUE(WaitForStatus("Sayfa açılamadı (HTTP " + error.status + "), 1 saniye bekleniyor", 20s)) << Status();
    ASSERT_TRUE(WaitForEvent(server, "confirm", 1, 30s)) << error.option;
    const std::size_t answered = server.RequestsWithEvent("http-" + error.status).size();
    EXPECT_GE(answered, error.fewest_answers) << error.option;
    EXPECT_LE(answered, error.most_answers) << error.option;
    DestroyWindow();
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A busy site says how long to leave it alone: the product page is asked for again
// only then, not after the 1 s wait.
TEST_F(WebViewCycle, AnErrorAnswerWithRetryAfterIsAskedAgainOnlyThen) {
  MarketplaceServer server({"--http-error", "/urun.php=429*1", "--retry-after", "3"});
  Open(server, {});
  ClickButton();
  EXPECT_TRUE(WaitForStatus("Sayfa açılamadı (HTTP 429), 3 saniye bekleniyor", 20s)) << Status();
  ASSERT_TRUE(WaitForEvent(server, "confirm", 1, 30s));
  const double refused = server.RequestsWithEvent("http-429").front().seconds;
  const double asked_again = server.RequestsWithEvent("product").front().seconds;
  EXPECT_GE(asked_again - refused, 3.0);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Another process stops the program for 90 s, as a machine that slept looks to
// it: once it runs again it bids within the wait and 15 s, and the record says how
// long it was away.
TEST_F(WebViewCycle, APausedWindowBidsAgainAtOnce) {
  MarketplaceServer server;
  Open(server, {});
  ClickButton();
  ASSERT_TRUE(WaitForEvent(server, "confirm", 1, 30s));
  const pid_t window = getpid();
  const pid_t pauser = fork();
  ASSERT_NE(pauser, -1);
  if (pauser == 0) {
    kill(window, SIGSTOP);
    sleep(90);
    kill(window, SIGCONT);
    _exit(0);
  }
  // Stopped in here until the pauser lets go.
  int ended = 0;
  ASSERT_EQ(waitpid(pauser, &ended, 0), pauser);
  const std::size_t confirmed = server.RequestsWithEvent("confirm").size();
  EXPECT_TRUE(WaitForEvent(server, "confirm", confirmed + 1, 1s + 15s));
  const std::string record = ReadWholeFile(state.Path() + "/velmora/velmora.log");
  EXPECT_NE(record.find(" saniye durdu, tur yeniden başlıyor"), std::string::npos);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(WebViewCycle, ARefusedConnectionIsTriedAgainUntilTheSiteIsBack) {
  MarketplaceServer server;
  Open(server, {});
  const int port = UnusedLoopbackPort();
  Put(form->TxAdres, "https://localhost:" + std::to_string(port) + "/urun.php?id=42");
  ClickButton();
  // The engine's own reason is shown.
  const std::string prefix = "Sayfa açılamadı (";
  ASSERT_TRUE(PumpUntil([&] { return Status().starts_with(prefix) && Status() != prefix; }, 30s)) << Status();
  EXPECT_TRUE(Status().ends_with("), 1 saniye bekleniyor")) << Status();

  // The site comes back: the next round reaches it.
  const std::string certificate = server.CertificateFile();
  MarketplaceServer back({"--port", std::to_string(port), "--cert", certificate, "--key",
                          certificate.substr(0, certificate.rfind('/')) + "/key.pem"});
  EXPECT_TRUE(WaitForEvent(back, "product", 1, 30s));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The site goes down for a few seconds after the first bid: the rounds meanwhile
// say why they cannot bid, and the first one after it is back bids again.
TEST_F(WebViewCycle, ASiteThatGoesDownDuringARunIsBidOnOnceItIsBack) {
  MarketplaceServer server({"--outage", "1*4"});
  Open(server, {});
  ClickButton();
  ASSERT_TRUE(WaitForEvent(server, "confirm", 1, 20s));
  const std::string prefix = "Sayfa açılamadı (";
  EXPECT_TRUE(PumpUntil([&] { return Status().starts_with(prefix) && Status() != prefix; }, 20s)) << Status();
  EXPECT_TRUE(WaitForEvent(server, "confirm", 2, 30s));
  EXPECT_EQ(server.RequestsWithEvent("login-ok").size(), 1u);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The bid's answer is an error, or its connection is reset before any answer: the
// cycle never sends it again, and the next round reads the product page's price
// and bids anew.
TEST_F(WebViewCycle, AFailedBidIsNotSentAgain) {
  const struct {
    std::vector<std::string> options;
    std::string status_start;
    std::string failed_post;
  } cases[] = {
      {{"--http-error", "/teklif.php=500*1"}, "Teklif onaylanamadı (HTTP 500), 1 saniye bekleniyor", "http-500"},
      {{"--reset-bid", "1"}, "Teklif onaylanamadı (", "bid-reset"},
  };
  for (const auto& bid : cases) {
    MarketplaceServer server(bid.options);
    Open(server, {});
    ClickButton();
    EXPECT_TRUE(PumpUntil([&] { return Status().starts_with(bid.status_start); }, 20s)) << Status();
    EXPECT_TRUE(Status().ends_with("), 1 saniye bekleniyor")) << Status();
    ASSERT_TRUE(WaitForEvent(server, "confirm", 1, 30s)) << bid.failed_post;
    EXPECT_EQ(Posts(server), (Texts{"/login.php login-ok", "/teklif.php " + bid.failed_post, "/teklif.php bid",
                                    "/teklif_onay.php confirm"}));
    // The price was read again between the failed bid and the next one.
    const auto requests = server.Requests();
    const auto failed =
        std::find_if(requests.begin(), requests.end(), [&](const auto& r) { return r.event == bid.failed_post; });
    const auto next = std::find_if(failed, requests.end(), [](const auto& r) { return r.event == "bid"; });
    EXPECT_TRUE(std::any_of(failed, next, [](const auto& r) { return r.event == "product-served"; }));
    DestroyWindow();
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The auction ends after one bid: the page keeps its price but has no bid control.
// The cycle logs in again once (the control may be gone with the session), then
// reloads every wait, bids on nothing and keeps running.
TEST_F(WebViewCycle, AnEndedAuctionIsReloadedEveryWaitAndNeverBidOnAgain) {
  MarketplaceServer server({"--auction-ends-after", "1"});
  Open(server, {});
  ClickButton();
  ASSERT_TRUE(WaitForEvent(server, "confirm", 1, 20s));
  ASSERT_TRUE(WaitForEvent(server, "login-ok", 2, 30s));
  const std::size_t products = server.RequestsWithEvent("product").size();
  EXPECT_TRUE(WaitForEvent(server, "product", products + 4, 30s));
  EXPECT_TRUE(WaitForStatus("Teklif düğmesi yok, 1 saniye bekleniyor", 5s)) << Status();
  EXPECT_EQ(server.RequestsWithEvent("login-ok").size(), 2u);
  EXPECT_EQ(server.RequestsWithEvent("bid").size(), 1u);
  EXPECT_EQ(Caption(), "Durdur");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A script of the page's points the login form elsewhere as it is submitted,
// after every check: the engine has read the target before, and the credentials
// still go to the marketplace alone. (Should an engine read it after, as the
// standard has it, this fails, and the submit must pin the target.)
TEST_F(WebViewCycle, APageScriptCannotPointTheFormElsewhereAsItIsSubmitted) {
  MarketplaceServer server({"--login-action", "formdata"});
  Open(server, {});
  ClickButton();
  ASSERT_TRUE(WaitForEvent(server, "login-ok", 1, 20s));
  EXPECT_EQ(Posts(server), (Texts{"/login.php formdata-listener-ran", "/login.php login-ok"}));
  EXPECT_TRUE(server.RequestsWithEvent("not-found").empty());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// One of the product page's images never comes, so the page never finishes: it is
// given up at the deadline and opened again after the wait; nothing is bid on a
// page that has not finished.
TEST_F(WebViewCycle, APageThatNeverFinishesIsGivenUpAndOpenedAgain) {
  MarketplaceServer server({"--hanging-image"});
  Open(server, {});
  form->PageDeadline.SetInterval(3000);
  ClickButton();
  EXPECT_TRUE(WaitForStatus("Sayfa açılamadı (3 saniyede yüklenmedi), 1 saniye bekleniyor", 30s)) << Status();
  EXPECT_TRUE(WaitForEvent(server, "product", 2, 30s));
  EXPECT_TRUE(server.RequestsWithEvent("bid").empty());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// After the confirmation the product page takes longer than the wait: the end of
// the wait opens the product page again rather than reloading the bid's result.
TEST_F(WebViewCycle, AProductPageSlowerThanTheWaitIsStillBidOn) {
  MarketplaceServer server({"--slow-product", "2"});
  Open(server, {});
  ClickButton();
  ASSERT_TRUE(WaitForEvent(server, "confirm", 2, 60s));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(WebViewCycle, RefusedCredentialsStopTheRunAndAreNotSentAgain) {
  MarketplaceServer server;
  Open(server, {.password = "yanlış"});
  ClickButton();
  EXPECT_TRUE(WaitForStatus("Login olunamadı: kullanıcı adı veya şifre kabul edilmedi", 20s)) << Status();
  ASSERT_TRUE(WaitForEvent(server, "logout", 1, 10s));
  EXPECT_EQ(Caption(), "Başlat");
  EXPECT_EQ(Posts(server), Texts{"/login.php login-failed"});
  EXPECT_TRUE(server.RequestsWithEvent("product").empty());
}

// The marketplace ends the session after two product pages, and then sends the
// product page's visitor to its login page, or shows the page without a bid
// control: the cycle logs in again and bids on.
TEST_F(WebViewCycle, ASessionTheMarketplaceEndsIsRenewedAndBiddingGoesOn) {
  for (const char* ended : {"login", "page"}) {
    MarketplaceServer server({"--end-session-after", "2", "--ended-session", ended});
    Open(server, {});
    ClickButton();
    EXPECT_TRUE(WaitForEvent(server, "login-ok", 2, 60s)) << ended;
    EXPECT_TRUE(WaitForEvent(server, "confirm", 2, 30s)) << ended;
    EXPECT_TRUE(server.RequestsWithEvent("login-failed").empty()) << ended;
    DestroyWindow();
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(WebViewCycle, NeverSendsCredentialsToAPageWithAnUntrustedCertificate) {
  MarketplaceServer server;
  Open(server, {}, false);
  ClickButton();
  ASSERT_TRUE(WaitForEvent(server, "tls-handshake-failed", 1, 20s));
  // The refused page is said on the status line, and the login page is asked for
  // again after the wait, with the same answer.
  EXPECT_TRUE(PumpUntil([&] { return Status().starts_with("Sayfa açılamadı ("); }, 20s)) << Status();
  EXPECT_TRUE(WaitForEvent(server, "tls-handshake-failed", 2, 20s));
  EXPECT_TRUE(Posts(server).empty());
}

// The price rule against realistic product pages, honest and hostile
// (tools/price_pages.py), through the real engine: the price is 100,00 and the
// limit 250 unless a case says otherwise.
TEST_F(WebViewCycle, EachProductPageOfTheCorpusGetsWhatThePriceRuleSays) {
  enum class Outcome { Confirmed, Stopped, StoppedAtConfirmation, NotBid };
  struct Case {
    std::string page;
    Outcome outcome;
    // For NotBid: what the status line says before the wait.
    std::string status = "";
    std::string limit = "250";
    std::vector<std::string> options = {"--start-price", "100"};
  };
  const auto unclear = [](const std::string& price) {
    return "Fiyat belirsiz: sayfada " + price + " TL de var, 1 saniye bekleniyor";
  };
  const std::vector<std::string> at_300 = {"--start-price", "300"};
  const Case cases[] = {
      // Other auctions' prices, shown or not: no bid, and the run goes on.
      {"carousel-hidden", Outcome::NotBid, unclear("300,00")},
      {"carousel-shown", Outcome::NotBid, unclear("300,00")},
      {"history-tab", Outcome::NotBid, unclear("310,00")},
      // What only looks like the marker, or is no text of the page.
      {"help-text", Outcome::Confirmed},
      {"label-capitals", Outcome::Confirmed},
      {"label-split", Outcome::Confirmed},
      {"live-templates", Outcome::Confirmed},
      {"mobile-desktop", Outcome::Confirmed},
      {"mobile-desktop", Outcome::Stopped, "", "90"},
      {"confirmation-sentence", Outcome::Confirmed},
      // A seller's marker before the real box, or the real box hidden.
      {"seller-title", Outcome::NotBid, unclear("300,00"), "250", at_300},
      {"seller-hides-box", Outcome::NotBid, unclear("300,00"), "250", at_300},
      {"seller-hides-box",
       Outcome::NotBid,
       "Fiyat belirsiz: sayfada ' 1.250,00' var, sayı değil, 1 saniye bekleniyor",
       "1000",
       {"--thousands", "--start-price", "1250"}},
      {"seller-hides-box",
       Outcome::NotBid,
       "Fiyat belirsiz: sayfada '\u00a0300,00' var, sayı değil, 1 saniye bekleniyor",
       "1000",
       {"--nbsp", "--start-price", "300"}},
      {"seller-prose", Outcome::NotBid, "Fiyat bulunamadı, 1 saniye bekleniyor"},
      // No text rule sees a box the seller's markup swallows: the confirmation does.
      {"unclosed-comment", Outcome::StoppedAtConfirmation, "", "250", at_300},
      {"relisted", Outcome::NotBid, "", "125", at_300},
      // Other listings below the bid control, priced above the limit: not about
      // this product.
      {"similar-below", Outcome::Confirmed},
  };
  for (const Case& c : cases) {
    std::vector<std::string> options = {"--price-page", c.page};
    options.insert(options.end(), c.options.begin(), c.options.end());
    MarketplaceServer server(options);
    Open(server, {.limit = c.limit});
    const std::string name = c.page + " at limit " + c.limit;
    ClickButton();
    switch (c.outcome) {
      case Outcome::Confirmed:
        EXPECT_TRUE(WaitForEvent(server, "confirm", 1, 30s)) << name << ": " << Status();
        break;
      case Outcome::Stopped:
      case Outcome::StoppedAtConfirmation:
        EXPECT_TRUE(WaitForStatus("Fiyat limitine ulaşılmış!", 30s)) << name << ": " << Status();
        EXPECT_TRUE(WaitForEvent(server, "logout", 1, 10s)) << name;
        EXPECT_EQ(server.RequestsWithEvent("bid").size(), c.outcome == Outcome::Stopped ? 0u : 1u) << name;
        EXPECT_TRUE(server.RequestsWithEvent("confirm").empty()) << name;
        break;
      case Outcome::NotBid: {
        const std::string status = c.page == "relisted" ? "Ürün sayfası başka bir sayfaya gitti (https://" +
                                                              server.Host() + "/urun.php?id=48214), 1 saniye bekleniyor"
                                                        : c.status;
        EXPECT_TRUE(WaitForStatus(status, 30s)) << name << ": " << Status();
        // The product page is opened again after the wait, and still not bid on.
        const std::size_t opened = server.RequestsWithEvent("product").size();
        EXPECT_TRUE(WaitForEvent(server, "product", opened + 1, 30s)) << name;
        EXPECT_TRUE(server.RequestsWithEvent("bid").empty()) << name;
        EXPECT_EQ(Caption(), "Durdur") << name;
        break;
      }
    }
    DestroyWindow();
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The press rule against bid controls as pages write them, honest and a seller's
// (tools/price_pages.py), through the real engine: the marketplace also sells
// another listing, and counts the bids and confirmations that reach each. A
// control the rule refuses is never pressed, and the run goes on.
TEST_F(WebViewCycle, EachBidControlOfTheCorpusGetsWhatThePressRuleSays) {
  enum class Outcome { Confirmed, Refused, NeverTheOtherListing };
  struct Case {
    std::string page;
    Outcome outcome;
    // For Refused: why, as the status line says before the wait (PORT: the marketplace's).
    std::string status = "";
  };
  const std::string unclear = "Teklif düğmesi belirsiz: ";
  const Case cases[] = {
      {"relative-action", Outcome::Confirmed},
      {"button-inner", Outcome::Confirmed},
      {"seller-button-first", Outcome::Refused, unclear + "sayfada 2 tane var"},
      {"seller-form-first", Outcome::Refused, unclear + "sayfada 2 tane var"},
      {"seller-field", Outcome::Refused, unclear + "formun dışından bağlanan öğe var"},
      {"seller-link", Outcome::Refused, unclear + "form gönderen bir düğme değil (a)"},
      {"seller-type-button", Outcome::Refused, unclear + "form gönderen bir düğme değil (button button)"},
      {"seller-http", Outcome::Refused, unclear + "başka bir adrese gönderiyor (http://localhost:PORT/teklif.php)"},
      // Whichever page the round meets, nothing reaches the other listing.
      {"replaces-itself", Outcome::NeverTheOtherListing},
  };
  for (const Case& c : cases) {
    MarketplaceServer server({"--price-page", c.page, "--start-price", "100"});
    Open(server, {.limit = "250"});
    ClickButton();
    switch (c.outcome) {
      case Outcome::Confirmed:
        EXPECT_TRUE(WaitForEvent(server, "confirm", 2, 30s)) << c.page << ": " << Status();
        break;
      case Outcome::Refused: {
        std::string status = c.status + ", 1 saniye bekleniyor";
        if (const std::size_t port = status.find("PORT"); port != std::string::npos) {
          status.replace(port, 4, std::to_string(server.Port()));
        }
        EXPECT_TRUE(WaitForStatus(status, 30s)) << c.page << ": " << Status();
        // Another round, and still nothing pressed.
        EXPECT_TRUE(WaitForEvent(server, "product", 2, 30s)) << c.page;
        EXPECT_TRUE(WaitForStatus(status, 30s)) << c.page << ": " << Status();
        EXPECT_EQ(Posts(server), Texts{"/login.php login-ok"}) << c.page;
        EXPECT_EQ(Caption(), "Durdur") << c.page;
        break;
      }
      case Outcome::NeverTheOtherListing:
        EXPECT_TRUE(WaitForEvent(server, "product", 4, 30s)) << c.page;
        break;
    }
    EXPECT_TRUE(server.RequestsWithEvent("other-bid").empty()) << c.page;
    EXPECT_TRUE(server.RequestsWithEvent("other-confirm").empty()) << c.page;
    DestroyWindow();
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(WebViewCycle, CredentialsGoNowhereButToTheMarketplaceOverHttps) {
  for (const char* elsewhere : {"http", "host", "port"}) {
    MarketplaceServer server({"--login-action", elsewhere});
    Open(server, {});
    ClickButton();
    EXPECT_TRUE(WaitForStatus("Login formu başka bir adrese gidiyor, bilgiler gönderilmedi, 1 saniye bekleniyor", 20s))
        << elsewhere << ": " << Status();
    // After the wait the login page is asked for again, with the same outcome.
    const auto login_pages = [&] {
      const auto requests = server.Requests();
      return std::count_if(requests.begin(), requests.end(),
                           [](const auto& r) { return r.method == "GET" && r.path == "/login.php"; });
    };
    EXPECT_TRUE(PumpUntil([&] { return login_pages() >= 2; }, 20s)) << elsewhere;
    EXPECT_TRUE(Posts(server).empty()) << elsewhere;
    EXPECT_TRUE(server.RequestsWithEvent("tls-handshake-failed").empty()) << elsewhere;
    DestroyWindow();
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A script of the page's points the form at another host as soon as the user name
// is filled in. Whether it does so before the submit (the usual case) or only
// after it, as a busy machine may have it, nothing reaches the other host.
TEST_F(WebViewCycle, CredentialsGoNowhereWhenThePageMovesTheFormDuringTheFill) {
  MarketplaceServer server({"--login-action", "moves"});
  Open(server, {});
  ClickButton();
  EXPECT_TRUE(PumpUntil(
      [&] {
        return Status() == "Login formu başka bir adrese gidiyor, bilgiler gönderilmedi, 1 saniye bekleniyor" ||
               !server.RequestsWithEvent("login-ok").empty();
      },
      20s))
      << Status();
  EXPECT_TRUE(server.RequestsWithEvent("not-found").empty());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
