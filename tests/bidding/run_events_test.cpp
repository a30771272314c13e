/*
 * Checks the Turkish wording a run's events and troubles are given, and where it shows. One event
 * goes through three functions, for the status line, the record and the notice, and an empty
 * optional from one of them means that place stays silent. StatusLine adds memory on top of those
 * texts: what it answers for an event depends on the events and the Hold call before it, so its
 * calls are checked in sequence.
 */
#include "bidding/run_events.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Text = std::optional<std::string>;
using namespace run_event;

// What the status line, the record of runs and a user who is away get of each event.
TEST(RunEvents, EachEventIsSaidWhereItBelongs) {
  // The columns differ by design: a price within the limit is silent everywhere, while one past it
  // goes into the record alone, and the wording of a placed bid waits for BidConfirmed. The number
  // in BidControlMissing counts rounds without the control: at 2 the line tells just the wait, at
  // 3 it also says that the button is missing. A stop by the user reads the same as being ready
  // and sends no notice, unlike the other three stop reasons.
  const struct {
    RunEvent event;
    // An empty optional is not an empty string: it means that the event leaves this place as it
    // was.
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
      {RetryScheduled{{TroubleKind::PageNotOpened, "HTTP 503", 0, {}, {}}, "10", RetryPage::Login},
       "Sayfa açılamadı (HTTP 503), 10 saniye bekleniyor",
       "Sayfa açılamadı (HTTP 503), 10 saniye bekleniyor",
       {}},
      {SessionEnded{}, "Oturum kapanmış, yeniden login olunuyor", "Oturum kapanmış, yeniden login olunuyor", {}},
      {Resumed{95},
       "Program 95 saniye durdu, tur yeniden başlıyor",
       "Program 95 saniye durdu, tur yeniden başlıyor",
       {}},
      {Started{}, {}, {}, {}},
      {NotBidding{{TroubleKind::Price, "", 0, {}, {}}}, {}, {}, "Teklif verilemiyor: Fiyat bulunamadı"},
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
  // Rows have no names, so the streamed text tells which one failed: the actual text for the
  // status, the expected one for the record and the notice.
  for (const auto& c : cases) {
    const Text said = StatusLineOf(c.event);
    EXPECT_EQ(said, c.status) << said.value_or("(nothing)");
    EXPECT_EQ(RecordLineOf(c.event), c.record) << c.record.value_or("(nothing)");
    EXPECT_EQ(NoticeOf(c.event), c.notice) << c.notice.value_or("(nothing)");
  }
}

// Each trouble in the words the status line, the record and the notices use.
TEST(RunEvents, EachTroubleIsSaidInTurkishWithWhatItMet) {
  // The detail may be left out for outcomes whose wording quotes nothing, such as PageChanged;
  // Several puts its count there and SubmitsElsewhere the address.
  const auto press = [](PressOutcome outcome, std::string detail = {}) {
    return PressResult{outcome, std::move(detail)};
  };
  // The price read stays the same in the rows built here, since their wording depends on the
  // verdict and the offending text alone.
  const auto price = [](PriceVerdict verdict, std::string offending) {
    return PriceJudgement{verdict, " 125,50", std::move(offending), {}};
  };
  // A trouble is filled by position: kind, detail, seconds waited, price judgement, press result.
  // A detail such as HTTP 503 goes into the brackets as it is; with no detail and 30 seconds, the
  // brackets tell that the page did not load in 30 seconds. Control characters in page text come
  // out as visible escapes, a newline as \n and byte 1b as \x1b. An Unclear price that is a number
  // once its spaces are cut is shown as an amount in TL, but one led by a no-break space is quoted
  // as no number.
  const struct {
    Trouble trouble;
    std::string said;
  } cases[] = {
      {{TroubleKind::PageNotOpened, "HTTP 503", 0, {}, {}}, "Sayfa açılamadı (HTTP 503)"},
      {{TroubleKind::PageNotOpened, "", 30, {}, {}}, "Sayfa açılamadı (30 saniyede yüklenmedi)"},
      {{TroubleKind::BidPressLedNowhere, "", 30, {}, {}}, "Teklif düğmesi sayfa açmadı (30 saniyede yüklenmedi)"},
      {{TroubleKind::ConfirmPressLedNowhere, "", 30, {}, {}}, "Onay düğmesi sayfa açmadı (30 saniyede yüklenmedi)"},
      {{TroubleKind::BidNotConfirmed, "HTTP 500", 0, {}, {}}, "Teklif onaylanamadı (HTTP 500)"},
      {{TroubleKind::ConfirmControlMissing, "", 0, {}, {}},
       "Teklif onaylanamadı (Sayfada \"form_place_bid\" kimlikli öğe yok)"},
      {{TroubleKind::LoginPageUnusable, "Sayfada \"password\" kimlikli öğe yok", 0, {}, {}},
       "Login sayfası kullanılamadı (Sayfada \"password\" kimlikli öğe yok)"},
      {{TroubleKind::LoginFormElsewhere, "", 0, {}, {}}, "Login formu başka bir adrese gidiyor, bilgiler gönderilmedi"},
      {{TroubleKind::PageUnreadable, "Sayfa yanıt vermedi", 0, {}, {}},
       "Fiyat kontrol edilemedi (Sayfa yanıt vermedi)"},
      {{TroubleKind::Price, "", 0, price(PriceVerdict::NoPrice, ""), {}}, "Fiyat bulunamadı"},
      {{TroubleKind::Price, "", 0, price(PriceVerdict::NotChecked, " 1.250,00"), {}},
       "Fiyat kontrol edilemedi (' 1.250,00' sayı değil)"},
      {{TroubleKind::Price, "", 0, price(PriceVerdict::Unclear, " 300,00 "), {}},
       "Fiyat belirsiz: sayfada 300,00 TL de var"},
      {{TroubleKind::Price, "", 0, price(PriceVerdict::Unclear, "\u00a0300,00"), {}},
       "Fiyat belirsiz: sayfada '\u00a0300,00' var, sayı değil"},
      {{TroubleKind::NotTheProduct, "https://pazar.example/urun.php?id=48214\n", 0, {}, {}},
       "Ürün sayfası başka bir sayfaya gitti (https://pazar.example/urun.php?id=48214\\n)"},
      {{TroubleKind::BidNotPressed, "Pencere kapanıyor", 0, {}, {}}, "Teklif düğmesine basılamadı (Pencere kapanıyor)"},
      {{TroubleKind::BidControlUnclear, "", 0, {}, press(PressOutcome::PageChanged)},
       "Teklif düğmesi belirsiz: sayfa değişti"},
      {{TroubleKind::BidControlUnclear, "", 0, {}, press(PressOutcome::Several, "2")},
       "Teklif düğmesi belirsiz: sayfada 2 tane var"},
      {{TroubleKind::BidControlUnclear, "", 0, {}, press(PressOutcome::NotASubmitControl, "a")},
       "Teklif düğmesi belirsiz: form gönderen bir düğme değil (a)"},
      {{TroubleKind::BidControlUnclear, "", 0, {}, press(PressOutcome::OutsideItsForm)},
       "Teklif düğmesi belirsiz: formun dışından bağlanan öğe var"},
      {{TroubleKind::ConfirmControlUnclear, "", 0, {}, press(PressOutcome::SubmitsElsewhere, "http://x/\x1b")},
       "Onay düğmesi belirsiz: başka bir adrese gönderiyor (http://x/\\x1b)"},
      {{TroubleKind::NotTheBidsAnswer, "https://pazar.example/urun.php?id=48214", 0, {}, {}},
       "Onay sayfası teklifin yanıtı değil (https://pazar.example/urun.php?id=48214)"},
      {{TroubleKind::NoBidControl, "", 0, {}, {}}, "Teklif düğmesi bulunamadı"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TroubleText(c.trouble), c.said);
  }
}

// A pause, or a note the window holds, stays on the line while the page it leads to
// opens, and gives way once that page has come.
TEST(StatusLine, APauseOrAHeldNoteStaysUntilThePageItOpensHasCome) {
  // One object serves the whole test, as each answer depends on the calls before it; moving a line
  // changes what the later ones expect.
  StatusLine line;
  EXPECT_EQ(line.After(LoginPageOpening{}), "Login sayfası açılıyor");
  line.Hold();
  // No value means the text on the line is to stay. The same event had its own text two lines up,
  // so it is Hold that silences it.
  EXPECT_EQ(line.After(LoginPageOpening{}), std::nullopt);
  EXPECT_EQ(line.After(CredentialsSent{}), "Login olunuyor");
  // CredentialsSent spoke and ended the hold, so the opening of a page is announced again.
  EXPECT_EQ(line.After(ProductPageReloading{}), "Teklif sayfası yenileniyor");
  // Resumed is a pause and holds the line by itself, without a call to Hold.
  EXPECT_EQ(line.After(Resumed{95}), "Program 95 saniye durdu, tur yeniden başlıyor");
  EXPECT_EQ(line.After(ProductPageReloading{}), std::nullopt);
  // PriceRead has no status text of its own, so it neither replaces the pause nor shows that the
  // hold is over.
  EXPECT_EQ(line.After(PriceRead{}), std::nullopt);
  EXPECT_EQ(line.After(CheckingBid{}), "Teklif durumu kontrol ediliyor");
  // This reload was silent while the pause held; it speaks now because CheckingBid took the line
  // over.
  EXPECT_EQ(line.After(ProductPageReloading{}), "Teklif sayfası yenileniyor");
}

// A price read from a page goes into the record excerpted and quoted, whatever it holds.
TEST(RunEvents, APriceIsRecordedAsAQuotedExcerpt) {
  // Of the 501 characters, 60 nines are kept and an ellipsis marks the cut, so the newline at the
  // end is gone. The limit is short enough to stay whole, and its tab is written as a visible \t.
  // This keeps a record entry on one line.
  EXPECT_EQ(RecordLineOf(PriceRead{std::string(500, '9') + "\n", "1\t0", PriceVerdict::NotChecked}),
            "Fiyat '" + std::string(60, '9') + "…', limit '1\\t0'");
  // The first field is the wait, which goes to the status line and not into the record. The
  // price's newline is escaped, and the limit is cut from 100 digits to 60.
  EXPECT_EQ(RecordLineOf(BidConfirmed{"10", "1\n2", std::string(100, '1')}),
            "Teklif verildi: fiyat '1\\n2', limit '" + std::string(60, '1') + "…'");
}

}  // namespace
