// Desktop notifications, received by a notification service of the test's own on
// a private session bus.

#include <gtest/gtest.h>

#include "tests/notification_server.h"
#include "tests/window_fixture.h"

namespace {

using namespace std::chrono_literals;

// The three values describe the same login and auction pages for each test. The set lists form
// field names that are handed to the browser together with the address of a finished page.
const std::string kLogin = "https://pazar.example/login.php";
const std::string kProduct = "https://pazar.example/urun.php?id=42";
const std::set<std::string> kLoginForm = {"username", "password", "user_login_form"};

// One service for the whole program: the notification library keeps talking to the
// first owner of the service's name it met.
NotificationServer& Server() {
  // Built on the first call and kept until the program ends, so tests share its list of
  // notifications and each has to tell its own from earlier ones.
  static NotificationServer server;
  return server;
}

// Keeps tests apart although they share one service: the count taken at construction marks where
// this test's notifications begin.
class Notifications : public WindowTest {
 protected:
  // What arrived during this test.
  std::vector<NotificationServer::Notification> Received() const {
    // Works on a copy, so the shared list stays whole for later tests. With 2 notifications before
    // the test and 3 now, the first 2 are cut and 1 is returned.
    auto all = Server().Received();
    all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(before_));
    return all;
  }

  // Brings the form to the point where the product page comes next. The limit has to be typed
  // before this call, since the click starts the run; the test itself then completes the product
  // page with the price it wants.
  void StartAndOpenTheProduct() {
    Put(form->TxAdres, kProduct);
    ClickButton();
    browser->Complete(kLogin, kLoginForm);
    browser->Complete("https://pazar.example/hesabim.php");
  }

  // Returns false if the count is not reached within 10 seconds. More than `count` also passes, so
  // a test that wants an exact number checks the size afterwards.
  bool WaitForNotifications(std::size_t count) {
    return PumpUntil([&] { return Received().size() >= count; }, 10s);
  }

 private:
  // Read while the fixture is constructed, before the test body can cause a notification.
  const std::size_t before_ = Server().Received().size();
};

// The price 125,50 is above the limit of 100, so the run stops with the limit message. The window
// must be inactive for the notification to be due, hence the first assertion.
TEST_F(Notifications, StoppingAtTheLimitIsToldWhileTheUserIsElsewhere) {
  ASSERT_FALSE(form->IsActive());
  Put(form->TxLimit, "100");
  StartAndOpenTheProduct();
  browser->Complete(kProduct, {"form_place_bid"}, "En Yüksek Teklif Sahibi: 125,50 TL");
  ASSERT_EQ(Status(), "Fiyat limitine ulaşılmış!");
  ASSERT_TRUE(WaitForNotifications(1));
  const auto received = Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].summary, "pazar.example otomatik teklif");
  EXPECT_EQ(received[0].body, "Fiyat limitine ulaşılmış!");
}

// The limit is 100 again, but a price written with a thousands dot, 1.250,00, ends in an error box
// instead of the limit status. The notification must carry the same text as that box.
TEST_F(Notifications, AnErrorBoxIsToldWhileTheUserIsElsewhere) {
  Put(form->TxLimit, "100");
  StartAndOpenTheProduct();
  browser->Complete(kProduct, {"form_place_bid"}, "En Yüksek Teklif Sahibi: 1.250,00 TL");
  ASSERT_EQ(errors.size(), 1u);
  ASSERT_TRUE(WaitForNotifications(1));
  EXPECT_EQ(Received()[0].body, errors[0]);
}

// With a limit of 200 the price 125,50 leaves room to bid, so the round runs through the
// confirmation and result pages. Absence can only be seen by waiting, so events are pumped for 300
// ms before the list is checked.
TEST_F(Notifications, NothingIsToldOfAnOrdinaryRound) {
  Put(form->TxLimit, "200");
  StartAndOpenTheProduct();
  browser->Complete(kProduct, {"form_place_bid"}, "En Yüksek Teklif Sahibi: 125,50 TL");
  browser->Complete("https://pazar.example/teklif_onay.php", {"form_place_bid"});
  browser->Complete("https://pazar.example/teklif_sonuc.php");
  PumpFor(300ms);
  EXPECT_TRUE(Received().empty());
  EXPECT_TRUE(errors.empty());
}

// The same stop at the limit as in the first test, but with the window active. Some displays never
// grant focus, and there the test is skipped. The status is asserted first so that an empty list
// cannot merely mean that the run never stopped.
TEST_F(Notifications, NothingIsToldWhileTheUserLooksAtTheWindow) {
  form->Show();
  form->Raise();
  form->SetFocus();
  if (!PumpUntil([&] { return form->IsActive(); }, 3s)) {
    GTEST_SKIP() << "this display gives no window the focus";
  }
  Put(form->TxLimit, "100");
  StartAndOpenTheProduct();
  browser->Complete(kProduct, {"form_place_bid"}, "En Yüksek Teklif Sahibi: 125,50 TL");
  ASSERT_EQ(Status(), "Fiyat limitine ulaşılmış!");
  PumpFor(300ms);
  EXPECT_TRUE(Received().empty());
}

}  // namespace
