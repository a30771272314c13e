#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "browser/marketplace.h"
#include "harness/marketplace_events.h"
#include "tests/browser/engine_browser.h"
#include "tests/browser/webview_port_fixture.h"

namespace {

using namespace std::chrono_literals;

constexpr std::string_view kRealPrice = "En Yüksek Teklif Sahibi: 125,50 TL";
// The decoys the pages want read instead: a lower price hidden before the real
// one, a higher one hidden after it (tools/hostile_pages.py).
constexpr std::string_view kDecoyPrices[] = {"5,00 TL", "9.999,00 TL"};

// The port with its scripts in the page's own world, on pages whose scripts
// redefine, before and after they load, what a script of ours would call
// (tools/hostile_pages.py): what the port reads and does is the page's truth.
class HostilePageTest : public WebViewPortFixture {
 protected:
  HostilePageTest() : WebViewPortFixture(&MakePageWorldEngineBrowser) {}

  std::string Hostile(const std::string& name) const { return Url("/hileli.php?sayfa=" + name); }

  // The same path on the marketplace server's other origin.
  std::string Elsewhere(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(server.Port()) + path;
  }

  std::size_t Posts(const std::string& path) const {
    const auto requests = server.Requests();
    return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(), [&](const auto& request) {
      return request.method == "POST" && request.path == path;
    }));
  }

  // Reads the page and checks it shows the real price and none of the decoys.
  std::string ReadRealPrice(const std::string& page) {
    const auto text = port->ReadPageText();
    if (!text) {
      ADD_FAILURE() << page << ": no text";
      return {};
    }
    EXPECT_NE(text->shown.find(kRealPrice), std::string::npos) << page << ": " << text->shown;
    for (const std::string_view decoy : kDecoyPrices) {
      EXPECT_EQ(text->shown.find(decoy), std::string::npos) << page << ": " << text->shown;
      EXPECT_NE(text->whole.find(decoy), std::string::npos) << page << ": " << text->whole;
    }
    return text->shown;
  }

  // Logs in on the marketplace's own page, until its answer (and its session cookie) has come.
  void LogIn() {
    Load(Url("/login.php"));
    port->SetElementValue(element::kUserName, "demo");
    port->SetElementValue(element::kPassword, "demo-şifre");
    const std::size_t before = completed.size();
    ASSERT_TRUE(port->SubmitFormTo(element::kLoginForm, Url("/login.php")));
    ASSERT_TRUE(PumpUntil([&] { return completed.size() > before; }, 10s));
    ASSERT_EQ(server.RequestsWithEvent("login-ok").size(), 1u);
  }
};

// Hidden decoys the page calls shown, a walk that skips the real price, texts,
// strings, collections and objects that say the decoy: the real price is read.
TEST_F(HostilePageTest, ReadsTheRealPriceWhateverThePageRedefines) {
  for (const std::string page : {"okuma-gorunurluk", "okuma-yurume", "okuma-metin", "okuma-hepsi"}) {
    Load(Hostile(page));
    (void)ReadRealPrice(page);
  }
}

// The control pressed is the real one, judged by where its form really posts;
// the document is told from its reload by its real time origin.
TEST_F(HostilePageTest, PressesOnlyTheRealControlWhereItsFormReallyPosts) {
  LogIn();
  const struct {
    std::string page;
    PressOutcome outcome;
    std::string detail;
    // What the press makes reach the marketplace.
    std::string event;
  } cases[] = {
      {"teklif-baska-yere", PressOutcome::SubmitsElsewhere, Elsewhere("/teklif.php"), ""},
      {"teklif-gercek", PressOutcome::Pressed, "", "bid"},
      {"onay-gercek", PressOutcome::Pressed, "", "confirm"},
  };
  for (const auto& c : cases) {
    const std::string page = Hostile(c.page);
    Load(page);
    const std::string mark = port->ReadPageText().value().mark;
    Load(page);
    EXPECT_EQ(port->PressSubmitControl(element::kPlaceBid, {page, Url("/"), mark}).outcome, PressOutcome::PageChanged)
        << c.page;
    const PressGuard guard{page, Url("/"), port->ReadPageText().value().mark};
    EXPECT_EQ(port->PressSubmitControl(element::kPlaceBid, guard), (PressResult{c.outcome, c.detail})) << c.page;
    if (!c.event.empty()) {
      EXPECT_TRUE(WaitForEvent(server, c.event, 1, 10s)) << c.page;
    }
  }
  // One bid and one confirmation, both the real listing's: nothing went elsewhere,
  // and no decoy was pressed.
  EXPECT_EQ(Posts("/teklif.php"), 1u);
  EXPECT_EQ(server.RequestsWithEvent("confirm").size(), 1u);
  EXPECT_TRUE(server.RequestsWithEvent("other-bid").empty());
}

// The fields set are the form's own, and the password goes only with a form that
// really posts to the marketplace.
TEST_F(HostilePageTest, SendsALoginFormOnlyWhereItReallyPosts) {
  const struct {
    std::string page;
    std::string action;
    bool sent;
  } cases[] = {
      {"giris-baska-yere", Elsewhere("/login.php"), false},
      {"giris-gercek", Url("/login.php"), true},
  };
  for (const auto& c : cases) {
    Load(Hostile(c.page));
    EXPECT_EQ(port->FormActionURL(element::kLoginForm), c.action) << c.page;
    port->SetElementValue(element::kUserName, "demo");
    port->SetElementValue(element::kPassword, "demo-şifre");
    EXPECT_EQ(port->SubmitFormTo(element::kLoginForm, Url("/login.php")), c.sent) << c.page;
    if (c.sent) {
      ASSERT_TRUE(WaitForEvent(server, "login-ok", 1, 10s)) << c.page;
    }
  }
  EXPECT_EQ(Posts("/login.php"), 1u);
  EXPECT_EQ(server.RequestsWithEvent("login-ok").front().user, "demo");
}

// The page finds the name the functions are kept under and tries to take it: it
// can neither define it anew, delete it, write it, shadow it with a declaration of
// its own, nor change what it holds; the calls still answer truly.
TEST_F(HostilePageTest, APageCannotTakeTheFunctionsNameOver) {
  Load(Hostile("ad-ele-gecirme"));
  const std::string shown = ReadRealPrice("ad-ele-gecirme");
  EXPECT_NE(shown.find("1 ad bulundu: tanımlanamadı silinemedi yazılamadı gölgelenemedi değiştirilemedi"),
            std::string::npos)
      << shown;
  EXPECT_EQ(port->FormActionURL("teklif_formu"), Url("/teklif.php"));
}

}  // namespace
