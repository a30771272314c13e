#include "bidding/run_events.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Text = std::optional<std::string>;
using namespace run_event;

// What the status line, the record of runs and a user who is away get of each event.
TEST(RunEvents, EachEventIsSaidWhereItBelongs) {
  const struct {
    RunEvent event;
    Text status;
    Text record;
    Text notice;
  } cases[] = {
      {LoginPageOpening{}, "Login sayfası açılıyor", "Login sayfası açılıyor", {}},
      {CredentialsSent{}, "Login olunuyor", "Login olunuyor", {}},
      {LoggedIn{false}, "Ürün sayfası açılıyor", "Ürün sayfası açılıyor", {}},
      {LoggedIn{true}, "Oturum yenilendi, ürün sayfası açılıyor", "Oturum yenilendi, ürün sayfası açılıyor", {}},
      {ProductPageReloading{}, "Teklif sayfası yenileniyor", {}, {}},
      {CheckingBid{}, "Teklif durumu kontrol ediliyor", {}, {}},
      {PriceRead{" 125,50", "200", PriceVerdict::Bid}, {}, {}, {}},
      {PriceRead{" 250,00", "200", PriceVerdict::LimitPassed}, {}, "Fiyat ' 250,00', limit '200'", {}},
      {PriceRead{"", "200", PriceVerdict::NoPrice}, {}, {}, {}},
      // A bid is recorded once the marketplace has answered its confirmation.
      {BidPlaced{" 125,50", "200"}, "Teklif yapılıyor", {}, {}},
      {ConfirmationPage{}, "Teklif onaylanıyor", {}, {}},
      {BidConfirmed{" 7x", " 125,50", "200"},
       " 7x saniye bekleniyor",
       "Teklif verildi: fiyat ' 125,50', limit '200'",
       {}},
      {BidControlMissing{"10", 2}, "10 saniye bekleniyor", "10 saniye bekleniyor", {}},
      {BidControlMissing{"10", 3},
       "Teklif düğmesi yok, 10 saniye bekleniyor",
       "Teklif düğmesi yok, 10 saniye bekleniyor",
       {}},
      {RetryScheduled{"Sayfa açılamadı (HTTP 503)", "10", RetryPage::Login},
       "Sayfa açılamadı (HTTP 503), 10 saniye bekleniyor",
       "Sayfa açılamadı (HTTP 503), 10 saniye bekleniyor",
       {}},
      {SessionEnded{}, "Oturum kapanmış, yeniden login olunuyor", "Oturum kapanmış, yeniden login olunuyor", {}},
      {Resumed{95},
       "Program 95 saniye durdu, tur yeniden başlıyor",
       "Program 95 saniye durdu, tur yeniden başlıyor",
       {}},
      {Started{}, {}, {}, {}},
      {NotBidding{"Fiyat bulunamadı"}, {}, {}, "Teklif verilemiyor: Fiyat bulunamadı"},
      {BiddingAgain{}, {}, {}, "Teklif yeniden verildi"},
      {Stopped{StopReason::User}, "Hazır", "Hazır", {}},
      {Stopped{StopReason::LimitReached}, "Fiyat limitine ulaşılmış!", "Fiyat limitine ulaşılmış!",
       "Fiyat limitine ulaşılmış!"},
      {Stopped{StopReason::LoginRefused}, "Login olunamadı: kullanıcı adı veya şifre kabul edilmedi",
       "Login olunamadı: kullanıcı adı veya şifre kabul edilmedi",
       "Login olunamadı: kullanıcı adı veya şifre kabul edilmedi"},
      {Stopped{StopReason::LoginPageBack}, "Login olunamadı: login sayfası geri geldi",
       "Login olunamadı: login sayfası geri geldi", "Login olunamadı: login sayfası geri geldi"},
  };
  for (const auto& c : cases) {
    const Text said = StatusLineOf(c.event);
    EXPECT_EQ(said, c.status) << said.value_or("(nothing)");
    EXPECT_EQ(RecordLineOf(c.event), c.record) << c.record.value_or("(nothing)");
    EXPECT_EQ(NoticeOf(c.event), c.notice) << c.notice.value_or("(nothing)");
  }
}

// A pause, or a note the window holds, stays on the line while the page it leads to
// opens, and gives way once that page has come.
TEST(StatusLine, APauseOrAHeldNoteStaysUntilThePageItOpensHasCome) {
  StatusLine line;
  EXPECT_EQ(line.After(LoginPageOpening{}), "Login sayfası açılıyor");
  line.Hold();
  EXPECT_EQ(line.After(LoginPageOpening{}), std::nullopt);
  EXPECT_EQ(line.After(CredentialsSent{}), "Login olunuyor");
  EXPECT_EQ(line.After(ProductPageReloading{}), "Teklif sayfası yenileniyor");
  EXPECT_EQ(line.After(Resumed{95}), "Program 95 saniye durdu, tur yeniden başlıyor");
  EXPECT_EQ(line.After(ProductPageReloading{}), std::nullopt);
  EXPECT_EQ(line.After(PriceRead{}), std::nullopt);
  EXPECT_EQ(line.After(CheckingBid{}), "Teklif durumu kontrol ediliyor");
  EXPECT_EQ(line.After(ProductPageReloading{}), "Teklif sayfası yenileniyor");
}

// A price read from a page goes into the record excerpted and quoted, whatever it holds.
TEST(RunEvents, APriceIsRecordedAsAQuotedExcerpt) {
  EXPECT_EQ(RecordLineOf(PriceRead{std::string(500, '9') + "\n", "1\t0", PriceVerdict::NotChecked}),
            "Fiyat '" + std::string(60, '9') + "…', limit '1\\t0'");
  EXPECT_EQ(RecordLineOf(BidConfirmed{"10", "1\n2", std::string(100, '1')}),
            "Teklif verildi: fiyat '1\\n2', limit '" + std::string(60, '1') + "…'");
}

}  // namespace
