#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "app/close_question.h"
#include "app/no_browser.h"

#include "tests/window/window_fixture.h"

namespace {

using namespace std::chrono_literals;
using Calls = std::vector<std::string>;

const std::string kPriceText = "Antika saat\nEn Yüksek Teklif Sahibi: 125,50 TL\nSüre: 2 gün";

class BiddingCycle : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Put(form->TxAdres, kProduct);
    Put(form->TxUser, "ayşe");
    Put(form->TxPass, "gizli\"şifre");
    Put(form->TxLimit, "200");
  }

  // The texts of the record of runs' lines, each after its local time.
  std::vector<std::string> RecordedTexts() {
    const std::string record = ReadWholeFile(state.Path() + "/velmora/velmora.log");
    std::vector<std::string> texts;
    for (std::size_t start = 0, end; (end = record.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string line = record.substr(start, end - start);
      EXPECT_EQ(line.find('\t'), std::string("2026-12-15 19:45:03").size()) << line;
      texts.push_back(line.substr(line.find('\t') + 1));
    }
    return texts;
  }

  // Start, log in, and open the product page, which is now loading.
  void StartAndLogIn() {
    ClickButton();
    browser->Complete(kLogin, kLoginForm);
    browser->Complete("https://pazar.example/hesabim.php");
    ASSERT_EQ(form->ArmedStep(), Step::Teklif);
    TakeCalls();
  }
};

// Where no page can be opened (a Windows without its browser engine), the window
// opens with its fields and says why in the error box once it is up; the button
// says it again, and nothing starts.
TEST_F(BiddingCycle, WhereNoPageCanBeOpenedTheWindowAndTheButtonSaySoAndNothingStarts) {
  DestroyWindow();
  Open(kHost, [](wxWindow* parent) { return MakeNoBrowser(parent, "Tarayıcı yok"); });
  ASSERT_TRUE(PumpUntil([&] { return !errors.empty(); }, std::chrono::seconds(10)));
  EXPECT_EQ(errors, std::vector<std::string>{"Tarayıcı yok."});
  EXPECT_EQ(Status(), ReadyWithVersion());
  EXPECT_EQ(Text(form->TxBekle), "10");
  ClickButton();
  ASSERT_TRUE(PumpUntil([&] { return errors.size() == 2; }, std::chrono::seconds(10)));
  EXPECT_EQ(errors, (std::vector<std::string>{"Tarayıcı yok.", "Tarayıcı yok."}));
  EXPECT_EQ(form->ArmedStep(), Step::None);
  EXPECT_EQ(Caption(), "Başlat");
  EXPECT_EQ(Status(), ReadyWithVersion());
}

// The window runs the cycle: the button starts it, the status line and the
// button show it. (The cycle's transitions are tested without a window.)
TEST_F(BiddingCycle, TheButtonStartsAndStopsTheCycle) {
  EXPECT_EQ(Status(), ReadyWithVersion());
  ClickButton();
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kLogin});
  EXPECT_EQ(form->ArmedStep(), Step::Login);
  // There is no logind here: that the computer may sleep stays on the line while
  // the login page opens.
  EXPECT_EQ(Status(), "Bilgisayar uykuya geçebilir: logind'e ulaşılamadı");
  EXPECT_EQ(Caption(), "Durdur");
  EXPECT_EQ(form->Button1Tag(), 1);

  ClickButton();
  EXPECT_EQ(TakeCalls(), (Calls{"Stop", "Navigate " + kLogout}));
  EXPECT_EQ(Status(), "Hazır");
  EXPECT_EQ(Caption(), "Başlat");
  EXPECT_EQ(form->Button1Tag(), 0);
}

// The window's two timers are the cycle's: the page deadline while a page is
// waited for, the wait after a trouble, each ending in its own step.
TEST_F(BiddingCycle, TheTimersDriveTheCycle) {
  ClickButton();
  TakeCalls();
  EXPECT_TRUE(form->PageDeadline.IsCounting());
  EXPECT_FALSE(form->Timer1.IsEnabled());
  form->PageDeadline.Elapse();
  EXPECT_EQ(TakeCalls(), Calls{"Stop"});
  EXPECT_EQ(Status(), "Sayfa açılamadı (30 saniyede yüklenmedi), 10 saniye bekleniyor");
  EXPECT_FALSE(form->PageDeadline.IsEnabled());
  EXPECT_TRUE(form->Timer1.IsCounting());
  form->Timer1.Elapse();
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kLogin});
  EXPECT_FALSE(form->Timer1.IsEnabled());
  EXPECT_TRUE(form->PageDeadline.IsCounting());
  browser->Complete(kLogin, kLoginForm);
  EXPECT_EQ(form->ArmedStep(), Step::Adres);
  EXPECT_TRUE(errors.empty());
}

// The record of runs keeps, each after its time, every trouble and login in full
// (here, once, that there is no logind to keep the computer awake) and a line for
// each bid the marketplace took, with its price; the password never goes there.
TEST_F(BiddingCycle, TheRecordOfRunsKeepsTroublesAndBids) {
  ClickButton();
  browser->Fail(kLogin, "HTTP 502");
  form->Timer1.Elapse();
  browser->Complete(kLogin, kLoginForm);
  browser->Complete("https://pazar.example/hesabim.php");
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  browser->Complete("https://pazar.example/teklif_onay.php", {kPlaceBid});
  browser->Complete("https://pazar.example/teklif_sonuc.php");
  EXPECT_EQ(RecordedTexts(),
            (std::vector<std::string>{ReadyWithVersion(), "Bilgisayar uykuya geçebilir: logind'e ulaşılamadı",
                                      "Login sayfası açılıyor", "Sayfa açılamadı (HTTP 502), 10 saniye bekleniyor",
                                      "Login sayfası açılıyor", "Login olunuyor", "Ürün sayfası açılıyor",
                                      "Teklif verildi: fiyat ' 125,50', limit '200'"}));
  EXPECT_EQ(ReadWholeFile(state.Path() + "/velmora/velmora.log").find("şifre"), std::string::npos);
}

TEST_F(BiddingCycle, NothingRunsOnceTheWindowIsOnItsWayOut) {
  StartAndLogIn();
  form->Destroy();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  form->Timer1.Elapse();
  ClickButton();
  EXPECT_TRUE(browser->calls.empty());
  EXPECT_FALSE(form->Timer1.IsEnabled());
}

// Closing the window while a step waits for a page. The page call turns the event
// loop meanwhile, as the real browser's does, and the close arrives there.
class ClosingDuringAPageCall : public BiddingCycle {
 protected:
  void CloseDuringTheNextPageCall(bool force) {
    SetNextSaveAnswer(SaveAnswer::No);
    window_ = form;
    browser->during_next_operation = [this, force] {
      form->Close(force);
      PumpFor(50ms);
    };
  }

  // Waits until the window has gone.
  bool WindowGone() {
    const bool gone = window_ && WaitUntilDeleted(window_);
    if (gone) {
      form = nullptr;
    }
    return gone;
  }

  void TearDown() override {
    BiddingCycle::TearDown();
    SetNextSaveAnswer(std::nullopt);
  }

 private:
  wxWeakRef<TForm1> window_;
};

TEST_F(ClosingDuringAPageCall, TheQuestionComesOnceTheStepHasEnded) {
  StartAndLogIn();
  CloseDuringTheNextPageCall(false);
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  // The step went on to its end before the window closed.
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Click " + kPlaceBid}));
  EXPECT_TRUE(WindowGone());
  EXPECT_TRUE(errors.empty());
}

TEST_F(ClosingDuringAPageCall, AForcedCloseEndsTheStepAtItsPageCallFirst) {
  StartAndLogIn();
  CloseDuringTheNextPageCall(true);
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  // Nothing was pressed once the window was on its way, and the page call the
  // close ended is no error to report.
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Abandon"}));
  EXPECT_TRUE(WindowGone());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
