/*
 * Drives the main window with a real web engine through runs against a simulated marketplace. Open
 * builds and fills the window, ClickButton starts the cycle, and pumping the event loop lets pages
 * load and timers fire. The outcome is then read from the window's status and armed step and from
 * the requests the server recorded.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "app/error_box.h"
#include "app/main_form.h"
#include "browser/webview_port.h"
#include "event_pump.h"
#include "marketplace_server.h"
#include "webview_support.h"

namespace {

using namespace std::chrono_literals;

// The main window with the real engine, against the simulated marketplace.
class WebViewCycle : public testing::Test {
 protected:
  // Must come first in a test: ClickButton and TearDown use the form made here. Trust is set
  // before ClickButton starts the first load.
  void Open(const MarketplaceServer& server, bool trust_certificate) {
    SetStandardErrorSink([this](const std::string& text) { errors.push_back(text); });
    form = new TForm1(server.Host(), MakeWebViewBrowser);
    if (trust_certificate) {
      TrustCertificateForLocalhost(WebViewOf(form->Browser()), server.CertificateFile());
    }
    form->TxAdres->ChangeValue("https://" + server.Host() + "/urun.php?id=42");
    form->TxUser->ChangeValue("demo");
    form->TxPass->ChangeValue(wxString::FromUTF8("demo-şifre"));
    form->Timer1.SetInterval(1000);
    form->Show();
  }

  // Destroy leaves the deletion of a top-level window to the event loop, hence the short pump. The
  // sink writes into this fixture's errors, so it must not outlive the fixture.
  void TearDown() override {
    form->Destroy();
    PumpFor(20ms);
    SetStandardErrorSink(nullptr);
  }

  void ClickButton() {
    wxCommandEvent click(wxEVT_BUTTON, form->Button1->GetId());
    click.SetEventObject(form->Button1);
    form->Button1->ProcessWindowEvent(click);
  }

  static std::vector<std::string> Posts(const MarketplaceServer& server) {
    std::vector<std::string> posts;
    for (const auto& request : server.Requests()) {
      if (request.method == "POST") {
        posts.push_back(request.path + " " + request.event);
      }
    }
    return posts;
  }

  TForm1* form = nullptr;
  std::vector<std::string> errors;
};

TEST_F(WebViewCycle, BidsWhileThePriceIsWithinTheLimitThenStopsAndLogsOut) {
  MarketplaceServer server;
  Open(server, true);
  form->TxLimit->ChangeValue("150");
  ClickButton();

  // 125,50 → 135,50 → 145,50 → 155,50: three bids, then the limit is passed.
  ASSERT_TRUE(PumpUntil([this] { return form->StatusText() == "Fiyat limitine ulaşılmış!"; }, 60s))
      << form->StatusText();
  EXPECT_EQ(form->Button1->GetLabel().utf8_string(), "Başlat");
  EXPECT_EQ(form->ArmedStep(), Step::None);
  ASSERT_TRUE(server.WaitForEvent("logout", 1, 10s));

  const auto logins = server.RequestsWithEvent("login-ok");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].user, "demo");
  EXPECT_TRUE(logins[0].tls);
  // One login, then three rounds of bid and confirmation. The product page count below follows: 1
  // after the login, 3 after confirmations and 3 reloads make 7.
  EXPECT_EQ(Posts(server), (std::vector<std::string>{
                               "/login.php login-ok", "/teklif.php bid", "/teklif_onay.php confirm", "/teklif.php bid",
                               "/teklif_onay.php confirm", "/teklif.php bid", "/teklif_onay.php confirm"}));
  // Opened after the login and after each confirmation, reloaded after each wait.
  EXPECT_EQ(server.RequestsWithEvent("product").size(), 7u);
  EXPECT_FALSE(server.RequestsWithEvent("logout")[0].tls);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(WebViewCycle, NeverSendsCredentialsToAPageWithAnUntrustedCertificate) {
  MarketplaceServer server;
  Open(server, false);
  ClickButton();
  // That nothing is sent has no event to wait for, so a fixed time is given.
  PumpFor(3s);
  EXPECT_TRUE(Posts(server).empty());
  EXPECT_TRUE(server.RequestsWithEvent("login-ok").empty());
  // Shows that the engine did try to connect; otherwise the empty lists above could mean that
  // nothing was loaded.
  EXPECT_FALSE(server.RequestsWithEvent("tls-handshake-failed").empty());
  EXPECT_EQ(form->ArmedStep(), Step::Login);
}

}  // namespace
