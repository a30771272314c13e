// Desktop notifications, received by a notification service of the test's own on
// a private session bus.

#include <gtest/gtest.h>

#include "harness/notification_server.h"
#include "tests/window/window_fixture.h"

namespace {

using namespace std::chrono_literals;

// One service for the whole program: the notification library keeps talking to the
// first owner of the service's name it met.
NotificationServer& Server() {
  static NotificationServer server;
  return server;
}

class Notifications : public WindowTest {
 protected:
  // What arrived during this test.
  std::vector<NotificationServer::Notification> Received() const {
    auto all = Server().Received();
    all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(before_));
    return all;
  }

  // Starts the cycle with that limit and shows it the product page with that price.
  void ShowTheProduct(std::string_view limit, std::string_view price) {
    form->Show();
    Put(form->TxLimit, limit);
    Put(form->TxAdres, kProduct);
    ClickButton();
    browser->Complete(kLogin, kLoginForm);
    browser->Complete("https://pazar.example/hesabim.php");
    browser->Complete(kProduct, {kPlaceBid}, "En Yüksek Teklif Sahibi: " + std::string(price) + " TL");
  }

  bool WaitForNotifications(std::size_t count) {
    return PumpUntil([&] { return Received().size() >= count; }, 10s);
  }

 private:
  const std::size_t before_ = Server().Received().size();
};

TEST_F(Notifications, StoppingAtTheLimitIsToldWhileTheUserIsElsewhere) {
  ASSERT_FALSE(form->IsActive());
  ShowTheProduct("100", "125,50");
  ASSERT_EQ(Status(), "Fiyat limitine ulaşılmış!");
  ASSERT_TRUE(WaitForNotifications(1));
  const auto received = Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].summary, "pazar.example otomatik teklif");
  EXPECT_EQ(received[0].body, "Fiyat limitine ulaşılmış!");
}

TEST_F(Notifications, AnErrorBoxIsToldWhileTheUserIsElsewhere) {
  form->Show();
  Type(form->TxBekle, "abc");
  ASSERT_EQ(errors, std::vector<std::string>{"'abc' is not a valid integer value."});
  ASSERT_TRUE(WaitForNotifications(1));
  EXPECT_EQ(Received()[0].body, errors[0]);
}

// Rounds in a row that cannot bid are told once, on the third, with the last
// one's reason; a bid that goes through afterwards is told once too.
TEST_F(Notifications, RoundsThatCannotBidAreToldOnceAndSoIsTheFirstBidAfterThem) {
  ShowTheProduct("200", "<b>1.250</b>");
  for (int round = 2; round <= 4; ++round) {
    form->Timer1.Elapse();
    browser->Complete(kProduct, {kPlaceBid}, "En Yüksek Teklif Sahibi: <b>1.250</b> TL");
  }
  form->Timer1.Elapse();
  browser->Complete(kProduct, {kPlaceBid}, "En Yüksek Teklif Sahibi: 125,50 TL");
  browser->Complete("https://pazar.example/teklif_onay.php", {kPlaceBid});
  browser->Complete("https://pazar.example/teklif_sonuc.php");
  ASSERT_TRUE(WaitForNotifications(2));
  const auto received = Received();
  ASSERT_EQ(received.size(), 2u);
  // A page's text reaches the body as plain text.
  EXPECT_EQ(received[0].body, "Teklif verilemiyor: Fiyat kontrol edilemedi (' &lt;b&gt;1.250&lt;/b&gt;' sayı değil)");
  EXPECT_EQ(received[1].body, "Teklif yeniden verildi");
  EXPECT_TRUE(errors.empty());
}

// A price the rule finds unclear and another listing where the product should be
// are rounds that cannot bid like any other: told on the third in a row.
TEST_F(Notifications, UnclearPricesAndAnotherListingAreToldOnTheThirdRound) {
  ShowTheProduct("200", "125,50");
  browser->Complete("https://pazar.example/teklif_onay.php", {kPlaceBid});
  browser->Complete("https://pazar.example/teklif_sonuc.php");
  const std::string other_listing = "https://pazar.example/urun.php?id=48214";
  const std::string unclear = "En Yüksek Teklif Sahibi: 125,50 TL\nBenzer: En Yüksek Teklif Sahibi: 300,00 TL";
  for (const std::string& url : {kProduct, kProduct, other_listing}) {
    form->Timer1.Elapse();
    browser->Complete(url, {kPlaceBid}, unclear);
  }
  ASSERT_TRUE(WaitForNotifications(1));
  const auto received = Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].body, "Teklif verilemiyor: Ürün sayfası başka bir sayfaya gitti (" + other_listing + ")");
  EXPECT_TRUE(errors.empty());
}

// An auction that has ended keeps its price but loses its bid control: the cycle
// goes on reloading it, and the user who is away is told.
TEST_F(Notifications, AnAuctionWithoutABidControlIsToldOnTheThirdRound) {
  ShowTheProduct("200", "125,50");
  browser->Complete("https://pazar.example/teklif_onay.php", {kPlaceBid});
  browser->Complete("https://pazar.example/teklif_sonuc.php");
  for (int round = 1; round <= 3; ++round) {
    form->Timer1.Elapse();
    browser->Complete(kProduct, {}, "En Yüksek Teklif Sahibi: 135,50 TL · Açık artırma sona erdi.");
  }
  ASSERT_TRUE(WaitForNotifications(1));
  const auto received = Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].body, "Teklif verilemiyor: Teklif düğmesi bulunamadı");
  EXPECT_EQ(Caption(), "Durdur");
  EXPECT_TRUE(errors.empty());
}

TEST_F(Notifications, AnErrorAtStartUpIsNotToldBeforeTheWindowIsShown) {
  form->Destroy();
  WriteSettingsFile("[Velmora]\nBekle=abc\n");
  Open();
  ASSERT_EQ(errors, std::vector<std::string>{"'abc' is not a valid integer value."});
  // Told in order: had the load's error been told, it would come first.
  ShowTheProduct("100", "125,50");
  ASSERT_TRUE(WaitForNotifications(1));
  EXPECT_EQ(Received().front().body, "Fiyat limitine ulaşılmış!");
}

TEST_F(Notifications, NothingIsToldOfAnOrdinaryRound) {
  ShowTheProduct("200", "125,50");
  browser->Complete("https://pazar.example/teklif_onay.php", {kPlaceBid});
  browser->Complete("https://pazar.example/teklif_sonuc.php");
  // Then a round that passes the limit is told, and told first: notifications
  // arrive in order.
  form->Timer1.Elapse();
  browser->Complete(kProduct, {kPlaceBid}, "En Yüksek Teklif Sahibi: 300,00 TL");
  ASSERT_TRUE(WaitForNotifications(1));
  EXPECT_EQ(Received().front().body, "Fiyat limitine ulaşılmış!");
  EXPECT_TRUE(errors.empty());
}

TEST_F(Notifications, NothingIsToldWhileTheUserLooksAtTheWindow) {
  form->Show();
  form->Raise();
  form->SetFocus();
  if (!PumpUntil([&] { return form->IsActive(); }, 3s)) {
    GTEST_SKIP() << "this display gives no window the focus";
  }
  ShowTheProduct("100", "125,50");
  ASSERT_EQ(Status(), "Fiyat limitine ulaşılmış!");
  PumpFor(300ms);
  EXPECT_TRUE(Received().empty());
}

}  // namespace
