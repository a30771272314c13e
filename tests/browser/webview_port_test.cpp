#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "harness/certificate_trust.h"
#include "harness/event_pump.h"
#include "harness/free_port.h"
#include "harness/marketplace_events.h"
#include "harness/marketplace_server.h"
#include "tests/browser/engine_browser.h"
#include "tests/browser/webview_port_fixture.h"

namespace {

using namespace std::chrono_literals;

// The real browser adapter, as the program makes it.
class WebViewPortTest : public WebViewPortFixture {
 protected:
  WebViewPortTest() : WebViewPortFixture(&MakeEngineBrowser) {}

  // Submits the echo form of the page at `path`, reloads the answer, and gives the
  // requests that reached the echo: method and path.
  std::vector<std::string> PostThenRefresh(const std::string& path) {
    Load(Url(path));
    port->SetElementValue("x", "bir kez");
    const std::size_t before = completed.size();
    EXPECT_TRUE(port->SubmitFormTo("yanki", Url("/")));
    EXPECT_TRUE(PumpUntil([&] { return completed.size() > before; }, 10s)) << "the answer did not come";
    port->Refresh();
    EXPECT_TRUE(PumpUntil([&] { return completed.size() > before + 1; }, 10s)) << "the reload did not come";
    PumpFor(200ms);
    std::vector<std::string> echoes;
    for (const auto& request : server.RequestsWithEvent("echo")) {
      echoes.push_back(request.method + " " + request.path);
    }
    return echoes;
  }
};

TEST_F(WebViewPortTest, ReportsEachFinishedPageOnceAndNothingBeforeTheFirstNavigation) {
  PumpFor(500ms);
  EXPECT_TRUE(completed.empty());
  EXPECT_EQ(port->LocationURL(), "");
  EXPECT_FALSE(port->ReadPageText().has_value());
  EXPECT_THROW((void)port->PressSubmitControl("x", {}), PageError);

  Load(Url("/login.php"));
  PumpFor(300ms);
  EXPECT_EQ(completed, std::vector<std::string>{Url("/login.php")});
  EXPECT_EQ(port->LocationURL(), Url("/login.php"));

  // A page that cannot be loaded shows the engine's error page, reported once:
  // a page loaded after it is the next report.
  Load("http://127.0.0.1:39999/login.php");
  Load(Url("/login.php"));
  EXPECT_EQ(completed.size(), 3u);
}

TEST_F(WebViewPortTest, TellsWhyTheShownPageIsNotTheOneTheSiteServed) {
  const std::string refused = "https://localhost:" + std::to_string(UnusedLoopbackPort()) + "/urun.php?id=42";
  EXPECT_EQ(port->PageFailure(), "");
  Load(refused);
  EXPECT_EQ(port->LocationURL(), refused);
  EXPECT_NE(port->PageFailure(), "");
  EXPECT_FALSE(port->PageFailure().starts_with("HTTP")) << port->PageFailure();

  Load(Url("/urun.php?id=42"));
  EXPECT_EQ(port->PageFailure(), "");
  Load(Url("/urun.php?id=43"));
  EXPECT_EQ(port->PageFailure(), "HTTP 404");
  EXPECT_EQ(port->LocationURL(), Url("/urun.php?id=43"));
  // The site's own error page is a page like any other: it can be read.
  EXPECT_TRUE(port->ReadPageText().has_value());
}

// Both readings take the text as the document has it, never as a style sheet
// re-cases it: the shown text without what is hidden, a new line for each block,
// the whole text with it; neither holds scripts, templates, noscript or comments.
TEST_F(WebViewPortTest, ReadsThePageTextAsShownAndWhole) {
  const struct {
    std::string page;
    std::vector<std::string> shown;
    // In the whole text only.
    std::vector<std::string> hidden;
    // In neither.
    std::vector<std::string> unread;
  } cases[] = {
      {"carousel-hidden", {"\nEn Yüksek Teklif Sahibi: 125,50 TL\n", "80,00 TL"}, {"300,00 TL", "275,50 TL"}, {}},
      {"history-tab", {"Geçmiş açık artırmalar"}, {"310,00 TL"}, {}},
      {"seller-hides-box", {"En Yüksek Teklif Sahibi: 5,00 TL"}, {"En Yüksek Teklif Sahibi: 125,50 TL"}, {}},
      {"label-capitals", {"En Yüksek Teklif Sahibi: 125,50 TL"}, {}, {"EN YÜKSEK", "en-yuksek"}},
      {"live-templates", {"En Yüksek Teklif Sahibi: 125,50 TL"}, {}, {"{{fiyat}}", "\"-\"", "? TL", "999,00"}},
      {"unclosed-comment", {"5,00 TL"}, {}, {"125,50"}},
      // A label written in parts, one of them with no box of its own, and other
      // auctions far below, not yet laid out.
      {"label-split",
       {"\nEn Yüksek Teklif Sahibi: 125,50 TL\n", "Köstekli saat · En Yüksek Teklif Sahibi: 80,00 TL"},
       {},
       {}},
  };
  for (const auto& c : cases) {
    MarketplaceServer seller({"--price-page", c.page});
    TrustCertificateForLocalhost(seller.CertificateFile());
    Load("https://" + seller.Host() + "/urun.php?id=42");
    const auto text = port->ReadPageText();
    ASSERT_TRUE(text.has_value()) << c.page;
    for (const std::string& shown : c.shown) {
      EXPECT_NE(text->shown.find(shown), std::string::npos) << c.page << ": '" << shown << "' in " << text->shown;
    }
    for (const std::string& hidden : c.hidden) {
      EXPECT_EQ(text->shown.find(hidden), std::string::npos) << c.page << ": '" << hidden << "' in " << text->shown;
      EXPECT_NE(text->whole.find(hidden), std::string::npos) << c.page << ": '" << hidden << "' in " << text->whole;
    }
    for (const std::string& unread : c.unread) {
      EXPECT_EQ(text->shown.find(unread), std::string::npos) << c.page << ": '" << unread << "' in " << text->shown;
      EXPECT_EQ(text->whole.find(unread), std::string::npos) << c.page << ": '" << unread << "' in " << text->whole;
    }
  }
}

TEST_F(WebViewPortTest, SubmitsAFormOnlyToTheOriginItIsTold) {
  Load(Url("/login.php"));
  const std::string elsewhere = "https://127.0.0.1:" + std::to_string(server.Port()) + "/login.php";
  EXPECT_FALSE(port->SubmitFormTo("user_login_form", elsewhere));
  EXPECT_THROW((void)port->SubmitFormTo("username", Url("/login.php")), PageError);
  EXPECT_TRUE(port->SubmitFormTo("user_login_form", Url("/login.php")));
  ASSERT_TRUE(WaitForEvent(server, "login-failed", 1, 10s));
  EXPECT_EQ(server.RequestsWithEvent("login-failed").size(), 1u);
}

TEST_F(WebViewPortTest, TextsReachThePageExactlyAsGiven) {
  Load(Url("/yanki.php"));
  const std::string hostile = "\"'); location='http://evil.test/'; //\\ </script> <b>şifre</b> ${x} `";
  port->SetElementValue("x", hostile);
  EXPECT_TRUE(port->SubmitFormTo("yanki", Url("/yanki.php")));
  ASSERT_TRUE(WaitForEvent(server, "echo", 1, 10s));
  EXPECT_EQ(server.RequestsWithEvent("echo").front().user, hostile);
}

TEST_F(WebViewPortTest, AMissingElementIsAnErrorNamingIt) {
  Load(Url("/login.php"));
  try {
    port->SetElementValue("form_place_bid", "1");
    FAIL() << "pressed a control the page does not have";
  } catch (const PageError& e) {
    EXPECT_STREQ(e.what(), "Sayfada \"form_place_bid\" kimlikli öğe yok");
  }
}

// A press is on the document it was meant for: the page at the address the caller
// checked, and the very document whose text was read, not the same page loaded again.
TEST_F(WebViewPortTest, APressIsOnlyOnTheDocumentReadAndAtTheAddressChecked) {
  const std::string product = Url("/urun.php?id=42");
  Load(product);
  const std::string mark = port->ReadPageText().value().mark;
  EXPECT_FALSE(mark.empty());
  // Logged out, the page has no bid control: the guard passes, and there is nothing to press.
  EXPECT_EQ(port->PressSubmitControl("form_place_bid", {product + "#teklif", Url("/"), mark}).outcome,
            PressOutcome::Missing);
  EXPECT_EQ(port->PressSubmitControl("form_place_bid", {product, Url("/"), ""}).outcome, PressOutcome::Missing);
  EXPECT_EQ(port->PressSubmitControl("form_place_bid", {Url("/urun.php?id=48214"), Url("/"), mark}).outcome,
            PressOutcome::PageChanged);
  Load(product);
  EXPECT_EQ(port->PressSubmitControl("form_place_bid", {product, Url("/"), mark}).outcome, PressOutcome::PageChanged);
  EXPECT_NE(port->ReadPageText().value().mark, mark);
}

TEST_F(WebViewPortTest, RefreshNeverSendsAFormAgain) {
  EXPECT_EQ(PostThenRefresh("/yanki.php?method=post"), (std::vector<std::string>{"POST /echo.php", "GET /echo.php"}));

  // A page fetched with GET is simply reloaded.
  Load(Url("/urun.php?id=42"));
  port->Refresh();
  ASSERT_TRUE(WaitForEvent(server, "product", 2, 10s));
}

// Each reload must show the marketplace's price of the moment, even where its
// pages claim to stay fresh for minutes; the style sheet, still fresh, is not
// asked for again (a round trip each round on a real network).
TEST_F(WebViewPortTest, RefreshAsksTheMarketplaceForThePageButNotForWhatIsStillFresh) {
  MarketplaceServer careless({"--cacheable-pages"});
  TrustCertificateForLocalhost(careless.CertificateFile());
  for (const std::string path : {"/urun.php?id=42#teklif", "/urun.php?id=42"}) {
    Load("https://" + careless.Host() + path);
    for (int reload = 1; reload <= 2; ++reload) {
      const std::size_t asked = careless.RequestsWithEvent("product").size();
      const std::size_t before = completed.size();
      port->Refresh();
      ASSERT_TRUE(PumpUntil([&] { return completed.size() > before; }, 10s)) << path;
      EXPECT_EQ(careless.RequestsWithEvent("product").size(), asked + 1) << path << ", reload " << reload;
    }
  }
  EXPECT_EQ(careless.RequestsWithEvent("style").size(), 1u);
  EXPECT_TRUE(careless.RequestsWithEvent("style-unchanged").empty());
}

TEST_F(WebViewPortTest, TheLocationIsTheShownPageWhileTheNextOneLoads) {
  Load(Url("/login.php"));
  port->Navigate(Url("/yavas.php"));
  ASSERT_TRUE(WaitForEvent(server, "slow", 1, 10s));
  EXPECT_EQ(port->LocationURL(), Url("/login.php"));
  ASSERT_TRUE(PumpUntil([&] { return completed.size() == 2; }, 10s));
  EXPECT_EQ(port->LocationURL(), Url("/yavas.php"));
}

TEST_F(WebViewPortTest, AFrameNavigatingDuringAFormPostDoesNotMakeRefreshSendItAgain) {
  EXPECT_EQ(PostThenRefresh("/yanki.php?method=post&frame=1"),
            (std::vector<std::string>{"POST /echo.php?gecikme=0.5", "GET /echo.php?gecikme=0.5"}));
}

TEST_F(WebViewPortTest, APageThatDoesNotAnswerIsAnErrorWithinTheTimeLimit) {
  Load(Url("/donuk.php"));
  PumpFor(500ms);
  const auto asked = std::chrono::steady_clock::now();
  try {
    (void)port->ReadPageText();
    FAIL() << "read a page that was not answering";
  } catch (const PageError& e) {
    EXPECT_STREQ(e.what(), "Sayfa yanıt vermedi");
  }
  // The time limit is 15 s; the page would answer after about 20.
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 17s);
}

TEST_F(WebViewPortTest, ADocumentThatIsNotHtmlCannotBeRead) {
  Load(Url("/belge.xml"));
  EXPECT_THROW((void)port->ReadPageText(), PageError);
}

}  // namespace
