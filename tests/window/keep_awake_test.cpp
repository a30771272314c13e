// The window keeps the computer awake while a run is on, and starts the round
// again at once when the computer wakes: against a logind of the test's own on a
// private bus (the session bus of dbus-run-session) standing for the system bus.

#include <gtest/gtest.h>

#include <cstdlib>

#include "harness/fake_logind.h"
#include "tests/window/window_fixture.h"

namespace {

using namespace std::chrono_literals;

// `refuse`: the logind refuses every lock.
template <bool refuse>
class KeepAwakeWith : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Put(form->TxAdres, kProduct);
    Put(form->TxUser, "ayşe");
    Put(form->TxPass, "gizli");
    Put(form->TxLimit, "200");
  }

  ScopedEnvironment logind_bus{"DBUS_SYSTEM_BUS_ADDRESS", std::getenv("DBUS_SESSION_BUS_ADDRESS")};
  FakeLogind logind{refuse};
};
using KeepAwake = KeepAwakeWith<false>;
using KeepAwakeRefused = KeepAwakeWith<true>;

TEST_F(KeepAwake, ARunHoldsOffSleepUntilItStops) {
  EXPECT_TRUE(logind.Inhibitions().empty());
  ClickButton();
  auto asked = logind.Inhibitions();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].what, "sleep:idle");
  EXPECT_EQ(asked[0].who, "Velmora");
  EXPECT_EQ(asked[0].why, "Velmora teklif veriyor: " + kProduct);
  EXPECT_EQ(asked[0].mode, "block");
  EXPECT_FALSE(asked[0].released);

  // The run ends at the limit: the computer may sleep again.
  browser->Complete(kLogin, kLoginForm);
  browser->Complete("https://pazar.example/hesabim.php");
  browser->Complete(kProduct, {kPlaceBid}, "En Yüksek Teklif Sahibi: 250,00 TL");
  ASSERT_EQ(Status(), "Fiyat limitine ulaşılmış!");
  EXPECT_TRUE(PumpUntil([&] { return logind.Inhibitions()[0].released; }, 10s));

  // A new run holds it again, and closing the window lets it go.
  ClickButton();
  ASSERT_EQ(logind.Inhibitions().size(), 2u);
  DestroyWindow();
  EXPECT_TRUE(PumpUntil([&] { return logind.Inhibitions()[1].released; }, 10s));
  EXPECT_TRUE(errors.empty());
}

// Woken while the wait after a failed page counts (10 s here): the product page is
// opened again at once, not when the wait would have ended.
TEST_F(KeepAwake, AWakeStartsTheRoundAgainAtOnce) {
  ClickButton();
  browser->Complete(kLogin, kLoginForm);
  browser->Complete("https://pazar.example/hesabim.php");
  browser->Fail(kProduct, "HTTP 503");
  ASSERT_TRUE(form->Timer1.IsCounting());
  TakeCalls();
  logind.EmitPrepareForSleep(true);
  logind.EmitPrepareForSleep(false);
  // The pause is said, and stays while the page it reopens comes.
  EXPECT_TRUE(PumpUntil([&] { return !browser->calls.empty(); }, 5s));
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"Refresh"});
  EXPECT_TRUE(Status().starts_with("Program ")) << Status();
  EXPECT_FALSE(form->Timer1.IsEnabled());
  browser->Complete(kProduct, {kPlaceBid}, "En Yüksek Teklif Sahibi: 150,00 TL");
  EXPECT_EQ(Status(), "Teklif yapılıyor");
  EXPECT_TRUE(errors.empty());
}

// Said once at the start of a run, the lock's refusal stays on the status line
// while the login page opens.
TEST_F(KeepAwakeRefused, TheRefusalStaysUntilTheLoginPageHasCome) {
  ClickButton();
  EXPECT_EQ(Status(), "Bilgisayar uykuya geçebilir: logind uykuyu engellemeye izin vermedi");
  browser->Complete(kLogin, kLoginForm);
  EXPECT_EQ(Status(), "Login olunuyor");
  EXPECT_TRUE(errors.empty());
}

}  // namespace
