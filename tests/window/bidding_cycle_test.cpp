#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <functional>

#include "app/close_question.h"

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

  // Logged in, on a product page without a bid control: the cycle waits with the
  // timer on and the product step armed.
  void WaitWithoutABidControl(const std::string& page_text = kPriceText) {
    StartAndLogIn();
    browser->Complete(kProduct, {}, page_text);
    ASSERT_TRUE(form->Timer1.IsEnabled());
    TakeCalls();
  }

  // On the product page: bid, confirm, and wait with the product page loading.
  void BidOneRound() {
    browser->Complete(kProduct, {kPlaceBid}, kPriceText);
    browser->Complete("https://pazar.example/teklif_onay.php", {kPlaceBid});
    browser->Complete("https://pazar.example/teklif_sonuc.php");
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

TEST_F(BiddingCycle, StartOpensTheLoginPage) {
  EXPECT_EQ(Status(), ReadyWithVersion());
  EXPECT_TRUE(browser->calls.empty());

  ClickButton();
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kLogin});
  EXPECT_EQ(form->ArmedStep(), Step::Login);
  EXPECT_EQ(Status(), "Login sayfası açılıyor");
  EXPECT_EQ(Caption(), "Durdur");
  EXPECT_EQ(form->Button1Tag(), 1);
}

TEST_F(BiddingCycle, FillsCredentialsOnlyIntoTheMarketplacesHttpsPage) {
  ClickButton();
  TakeCalls();
  for (const std::string& url :
       std::vector<std::string>{"http://pazar.example/login.php", "https://evil.test/login.php",
                                "https://pazar.example:8443/login.php", "https://pazar.example@evil.test/login.php"}) {
    browser->Complete(url, kLoginForm);
    EXPECT_TRUE(browser->calls.empty()) << url;
    EXPECT_EQ(form->ArmedStep(), Step::Login) << url;
    EXPECT_EQ(Status(), "Login sayfası açılıyor") << url;
  }

  browser->Complete("https://PAZAR.example/login.php", kLoginForm);
  EXPECT_EQ(TakeCalls(), (Calls{"SetValue username=ayşe", "SetValue password=gizli\"şifre", "Submit user_login_form"}));
  EXPECT_EQ(form->ArmedStep(), Step::Adres);
  EXPECT_EQ(Status(), "Login olunuyor");
  EXPECT_TRUE(errors.empty());
}

TEST_F(BiddingCycle, NoCredentialReachesAPageThatReplacedTheLoginPage) {
  ClickButton();
  TakeCalls();
  // While the user name is being filled in (the call after the look at the form),
  // another site's page takes the login page's place.
  browser->during_next_operation = [this] {
    browser->during_next_operation = [this] { browser->Complete("https://evil.test/login.php", kLoginForm); };
  };
  browser->Complete(kLogin, kLoginForm);
  EXPECT_EQ(TakeCalls(), Calls{"SetValue username=ayşe"});
  EXPECT_EQ(Status(), "Login sayfası kullanılamadı (Sayfa üzerinde çalışılırken değişti), 10 saniye bekleniyor");
  EXPECT_TRUE(errors.empty());
  // After the wait, the login page itself is opened again.
  form->Timer1.Elapse();
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kLogin});
  EXPECT_EQ(form->ArmedStep(), Step::Login);
}

TEST_F(BiddingCycle, NoCredentialGoesToAFormThatPostsElsewhere) {
  ClickButton();
  TakeCalls();
  for (const std::string& action : std::vector<std::string>{
           "http://pazar.example/login.php", "https://evil.test/login.php", "https://pazar.example:8443/login.php"}) {
    browser->location = kLogin;
    browser->elements = kLoginForm;
    browser->form_actions = {{"user_login_form", action}};
    browser->Announce(kLogin);
    EXPECT_TRUE(TakeCalls().empty()) << action;
    EXPECT_EQ(Status(), "Login formu başka bir adrese gidiyor, bilgiler gönderilmedi, 10 saniye bekleniyor") << action;
    // After the wait, the login page is asked for again.
    form->Timer1.Elapse();
    EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kLogin}) << action;
    EXPECT_EQ(form->ArmedStep(), Step::Login) << action;
  }
  browser->form_actions = {{"user_login_form", "https://pazar.example/giris.php?x=1"}};
  browser->Announce(kLogin);
  EXPECT_EQ(TakeCalls(), (Calls{"SetValue username=ayşe", "SetValue password=gizli\"şifre", "Submit user_login_form"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(BiddingCycle, NothingIsSubmittedWhenThePageMovesTheFormDuringTheFill) {
  ClickButton();
  TakeCalls();
  // The look at the form finds the marketplace; while the user name is filled in,
  // a script of the page's points the form at another site.
  browser->during_next_operation = [this] {
    browser->during_next_operation = [this] { browser->form_actions = {{"user_login_form", "https://evil.test/"}}; };
  };
  browser->Complete(kLogin, kLoginForm);
  EXPECT_EQ(Status(), "Login formu başka bir adrese gidiyor, bilgiler gönderilmedi, 10 saniye bekleniyor");
  EXPECT_EQ(TakeCalls(), (Calls{"SetValue username=ayşe", "SetValue password=gizli\"şifre", "Submit user_login_form"}));
  EXPECT_EQ(form->ArmedStep(), Step::None);
  EXPECT_TRUE(errors.empty());
}

TEST_F(BiddingCycle, AFullRoundBidsConfirmsWaitsAndReloads) {
  ClickButton();
  browser->Complete(kLogin, kLoginForm);
  TakeCalls();

  // Whatever follows the login but the login page, the product page is opened next.
  browser->Complete("https://pazar.example/hesabim.php?hos=geldiniz");
  EXPECT_EQ(Status(), "Ürün sayfası açılıyor");
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kProduct});

  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Click " + kPlaceBid}));
  EXPECT_EQ(form->ArmedStep(), Step::Onay);
  EXPECT_EQ(Status(), "Teklif yapılıyor");

  browser->Complete("https://pazar.example/teklif_onay.php", {kPlaceBid});
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Click " + kPlaceBid}));
  EXPECT_EQ(form->ArmedStep(), Step::OnaySonu);
  EXPECT_EQ(Status(), "Teklif onaylanıyor");

  browser->Complete("https://pazar.example/teklif_sonuc.php");
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kProduct});
  EXPECT_EQ(form->ArmedStep(), Step::None);
  EXPECT_TRUE(form->Timer1.IsEnabled());
  EXPECT_EQ(Status(), "10 saniye bekleniyor");

  // The product page loaded after the confirmation is not looked at.
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_TRUE(TakeCalls().empty());

  form->Timer1.Elapse();
  EXPECT_FALSE(form->Timer1.IsEnabled());
  EXPECT_EQ(TakeCalls(), Calls{"Refresh"});
  EXPECT_EQ(form->ArmedStep(), Step::Teklif);
  EXPECT_EQ(Status(), "Teklif sayfası yenileniyor");

  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_EQ(form->ArmedStep(), Step::Onay);
  EXPECT_EQ(Caption(), "Durdur");
  EXPECT_TRUE(errors.empty());
}

// The product page comes while the wait after a round without a bid control still
// counts (a reload the user asked for, a late answer): it is worked on, and the
// wait is over.
TEST_F(BiddingCycle, APageThatComesDuringTheWaitEndsIt) {
  WaitWithoutABidControl();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_EQ(form->ArmedStep(), Step::Onay);
  EXPECT_FALSE(form->Timer1.IsEnabled());
  EXPECT_TRUE(form->PageDeadline.IsEnabled());
}

TEST_F(BiddingCycle, WithoutABidControlTheRoundShrinksToWaitAndReload) {
  StartAndLogIn();
  Put(form->TxBekle, " 7x");
  browser->Complete(kProduct, {}, kPriceText);
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Click " + kPlaceBid}));
  EXPECT_EQ(form->ArmedStep(), Step::Teklif);
  EXPECT_TRUE(form->Timer1.IsEnabled());
  EXPECT_EQ(Status(), " 7x saniye bekleniyor");
  EXPECT_TRUE(errors.empty());

  form->Timer1.Elapse();
  EXPECT_EQ(TakeCalls(), Calls{"Refresh"});
  EXPECT_EQ(form->ArmedStep(), Step::Teklif);
}

TEST_F(BiddingCycle, PassingTheLimitStopsAndLogsOut) {
  Put(form->TxLimit, "125");
  StartAndLogIn();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Stop", "Navigate " + kLogout}));
  EXPECT_EQ(Status(), "Fiyat limitine ulaşılmış!");
  EXPECT_EQ(Caption(), "Başlat");
  EXPECT_EQ(form->Button1Tag(), 0);
  EXPECT_EQ(form->ArmedStep(), Step::None);
  EXPECT_FALSE(form->Timer1.IsEnabled());
  EXPECT_TRUE(errors.empty());
}

TEST_F(BiddingCycle, APriceEqualToTheLimitIsStillBidOn) {
  Put(form->TxLimit, "125,50");
  StartAndLogIn();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_EQ(form->ArmedStep(), Step::Onay);
}

TEST_F(BiddingCycle, NoLimitBidsWithoutReadingThePage) {
  Put(form->TxLimit, "0");
  StartAndLogIn();
  browser->Complete(kProduct, {kPlaceBid}, std::nullopt);
  EXPECT_EQ(TakeCalls(), Calls{"Click " + kPlaceBid});
  EXPECT_EQ(form->ArmedStep(), Step::Onay);
}

// A product page the cycle cannot work: it says why, waits with nothing armed,
// and opens the product page again; nothing is pressed, no error box.
TEST_F(BiddingCycle, APageWithoutAPriceIsTriedAgainAfterTheWait) {
  StartAndLogIn();
  for (const std::optional<std::string>& text :
       {std::optional<std::string>("Ürün bulunamadı"), std::optional<std::string>("ksek Teklif Sahibi: 125,50"),
        std::optional<std::string>()}) {
    browser->Complete(kProduct, {kPlaceBid}, text);
    EXPECT_EQ(TakeCalls(), Calls{"ReadPageText"});
    EXPECT_EQ(Status(), "Fiyat bulunamadı, 10 saniye bekleniyor");
    EXPECT_EQ(form->ArmedStep(), Step::None);
    EXPECT_TRUE(form->Timer1.IsEnabled());
    EXPECT_EQ(Caption(), "Durdur");
    form->Timer1.Elapse();
    EXPECT_EQ(TakeCalls(), Calls{"Refresh"});
    EXPECT_EQ(form->ArmedStep(), Step::Teklif);
  }
  EXPECT_TRUE(errors.empty());
}

// A product page whose price cannot be judged, or a page that is not the product
// the user named: the status line says why, with what was read, nothing is
// pressed, and after the wait the product address is opened again.
TEST_F(BiddingCycle, APageThatCannotBeJudgedIsNeverBidOnAndOpenedAgain) {
  const std::string other_listing = "https://pazar.example/urun.php?id=48214";
  const struct {
    std::string url;
    std::string text;
    std::string hidden;
    std::string limit;
    std::string status;
  } cases[] = {
      {kProduct, "En Yüksek Teklif Sahibi: 1.250,00 TL", "", "2000",
       "Fiyat kontrol edilemedi (' 1.250,00' sayı değil), 10 saniye bekleniyor"},
      {kProduct, "En Yüksek Teklif Sahibi: ürünü alır (25 TL)", "", "200",
       "Fiyat kontrol edilemedi (' ürünü alır (25' sayı değil), 10 saniye bekleniyor"},
      {kProduct, kPriceText, "", "2OO", "Fiyat kontrol edilemedi ('2OO' sayı değil), 10 saniye bekleniyor"},
      {kProduct, kPriceText, "Benzer: En Yüksek Teklif Sahibi: 300,00 TL", "250",
       "Fiyat belirsiz: sayfada 300,00 TL de var, 10 saniye bekleniyor"},
      {kProduct, "Açıklama: En Yüksek Teklif Sahibi: 5,00 TL", "En Yüksek Teklif Sahibi:\u00a0300,00 TL", "1000",
       "Fiyat belirsiz: sayfada '\u00a0300,00' var, sayı değil, 10 saniye bekleniyor"},
      {other_listing, "En Yüksek Teklif Sahibi: 50,00 TL", "", "250",
       "Ürün sayfası başka bir sayfaya gitti (" + other_listing + "), 10 saniye bekleniyor"},
  };
  StartAndLogIn();
  for (const auto& page : cases) {
    Put(form->TxLimit, page.limit);
    browser->location = page.url;
    browser->elements = {kPlaceBid};
    browser->root_text = page.text;
    browser->hidden_text = page.hidden;
    browser->Announce(page.url);
    EXPECT_EQ(Status(), page.status);
    EXPECT_EQ(form->ArmedStep(), Step::None) << page.status;
    EXPECT_TRUE(form->Timer1.IsEnabled()) << page.status;
    EXPECT_EQ(Caption(), "Durdur");
    form->Timer1.Elapse();
    EXPECT_EQ(TakeCalls(), (page.url == kProduct ? Calls{"ReadPageText", "Refresh"} : Calls{"Navigate " + kProduct}))
        << page.status;
    EXPECT_EQ(form->ArmedStep(), Step::Teklif);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(BiddingCycle, APageThatDidNotOpenIsOpenedAgainAfterTheWait) {
  StartAndLogIn();
  for (const std::string reason : {"HTTP 503", "Could not connect: Connection refused"}) {
    browser->Fail(kProduct, reason);
    EXPECT_TRUE(TakeCalls().empty()) << reason;
    EXPECT_EQ(Status(), "Sayfa açılamadı (" + reason + "), 10 saniye bekleniyor");
    EXPECT_EQ(form->ArmedStep(), Step::None);
    form->Timer1.Elapse();
    EXPECT_EQ(TakeCalls(), Calls{"Refresh"});
    EXPECT_EQ(Status(), "Teklif sayfası yenileniyor");
  }
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_EQ(form->ArmedStep(), Step::Onay);
  EXPECT_TRUE(errors.empty());
}

// Each step has its page within the deadline; one that does not come is given up
// (its loading stopped) and asked for again after the wait: the login page until
// the credentials went, the product page after.
TEST_F(BiddingCycle, APageThatDoesNotComeInTimeIsGivenUpAndAskedForAgain) {
  ClickButton();
  TakeCalls();
  EXPECT_TRUE(form->PageDeadline.IsCounting());
  form->PageDeadline.Elapse();
  EXPECT_EQ(TakeCalls(), Calls{"Stop"});
  EXPECT_EQ(Status(), "Sayfa açılamadı (30 saniyede yüklenmedi), 10 saniye bekleniyor");
  EXPECT_FALSE(form->PageDeadline.IsEnabled());
  form->Timer1.Elapse();
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kLogin});

  browser->Complete(kLogin, kLoginForm);
  browser->Complete("https://pazar.example/hesabim.php");
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  TakeCalls();
  // The bid's answer does not come: the bid is not sent again, the next round opens
  // the product page.
  ASSERT_EQ(form->ArmedStep(), Step::Onay);
  form->PageDeadline.Elapse();
  EXPECT_EQ(TakeCalls(), Calls{"Stop"});
  form->Timer1.Elapse();
  EXPECT_EQ(TakeCalls(), Calls{"Refresh"});
  EXPECT_EQ(form->ArmedStep(), Step::Teklif);
  EXPECT_TRUE(form->PageDeadline.IsEnabled());
  // A page that comes stops the deadline while the wait counts.
  browser->Complete(kProduct, {}, kPriceText);
  EXPECT_FALSE(form->PageDeadline.IsEnabled());
  EXPECT_TRUE(form->Timer1.IsEnabled());
  EXPECT_TRUE(errors.empty());
}

TEST_F(BiddingCycle, TheEndOfTheWaitOpensTheProductPageWhenAnotherPageShows) {
  StartAndLogIn();
  BidOneRound();
  TakeCalls();
  // The product page is slower than the wait: the bid's result page still shows.
  form->Timer1.Elapse();
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kProduct});
  EXPECT_EQ(form->ArmedStep(), Step::Teklif);
}

TEST_F(BiddingCycle, ALoginPageThatCannotBeUsedIsOpenedAgainAfterTheWait) {
  ClickButton();
  TakeCalls();
  browser->Fail(kLogin, "HTTP 502");
  EXPECT_EQ(Status(), "Sayfa açılamadı (HTTP 502), 10 saniye bekleniyor");
  form->Timer1.Elapse();
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kLogin});
  EXPECT_EQ(Status(), "Login sayfası açılıyor");

  // A page at the login address without the form (a maintenance page): nothing is sent.
  browser->Complete(kLogin, {"username"});
  EXPECT_EQ(TakeCalls(), (Calls{"SetValue username=ayşe", "SetValue password=gizli\"şifre"}));
  EXPECT_EQ(Status(), "Login sayfası kullanılamadı (Sayfada \"password\" kimlikli öğe yok), 10 saniye bekleniyor");
  EXPECT_EQ(form->ArmedStep(), Step::None);
  form->Timer1.Elapse();
  TakeCalls();
  browser->Complete(kLogin, kLoginForm);
  EXPECT_EQ(form->ArmedStep(), Step::Adres);
  EXPECT_TRUE(errors.empty());
}

TEST_F(BiddingCycle, TheConfirmationIsNeverPressedOnAPageAboveTheLimit) {
  StartAndLogIn();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  TakeCalls();
  // Where the confirmation page should be, a product page with a higher price.
  browser->Complete(kProduct, {kPlaceBid}, "En Yüksek Teklif Sahibi: 250,00 TL");
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Stop", "Navigate " + kLogout}));
  EXPECT_EQ(Status(), "Fiyat limitine ulaşılmış!");
  EXPECT_EQ(form->ArmedStep(), Step::None);
}

TEST_F(BiddingCycle, TheConfirmationIsNotPressedOnAPageWhosePriceIsUnclear) {
  Put(form->TxLimit, "250");
  StartAndLogIn();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  TakeCalls();
  browser->Complete(
      "https://pazar.example/teklif.php", {kPlaceBid},
      "Onaylıyor musunuz? En Yüksek Teklif Sahibi: 125,50 TL\nBenzer: En Yüksek Teklif Sahibi: 300,00 TL");
  EXPECT_EQ(TakeCalls(), Calls{"ReadPageText"});
  EXPECT_EQ(Status(), "Fiyat belirsiz: sayfada 300,00 TL de var, 10 saniye bekleniyor");
  EXPECT_EQ(Caption(), "Durdur");
  form->Timer1.Elapse();
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kProduct});
  EXPECT_EQ(form->ArmedStep(), Step::Teklif);
  EXPECT_TRUE(errors.empty());
}

// The bid's answer is an error page or has no confirmation control: nothing is
// pressed there, and the next round reads the product page's price first.
TEST_F(BiddingCycle, AFailedBidIsNotPressedAgainButStartsTheNextRound) {
  StartAndLogIn();
  const auto fail_bid = [this](const std::function<void()>& answer, const std::string& status) {
    browser->Complete(kProduct, {kPlaceBid}, kPriceText);
    ASSERT_EQ(form->ArmedStep(), Step::Onay);
    TakeCalls();
    answer();
    EXPECT_EQ(Status(), status);
    EXPECT_EQ(form->ArmedStep(), Step::None);
    form->Timer1.Elapse();
    EXPECT_EQ(form->ArmedStep(), Step::Teklif);
  };
  fail_bid([this] { browser->Fail("https://pazar.example/teklif.php", "HTTP 500"); },
           "Teklif onaylanamadı (HTTP 500), 10 saniye bekleniyor");
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kProduct});
  fail_bid([this] { browser->Complete("https://pazar.example/teklif.php", {}, "Hata"); },
           "Teklif onaylanamadı (Sayfada \"form_place_bid\" kimlikli öğe yok), 10 saniye bekleniyor");
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Click " + kPlaceBid, "Navigate " + kProduct}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(BiddingCycle, AFailedConfirmationIsShownAndTheWaitGoesOn) {
  StartAndLogIn();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  browser->Complete("https://pazar.example/teklif_onay.php", {kPlaceBid});
  TakeCalls();
  browser->Fail("https://pazar.example/teklif_onay.php", "HTTP 500");
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kProduct});
  EXPECT_EQ(Status(), "Teklif onaylanamadı (HTTP 500), 10 saniye bekleniyor");
  EXPECT_TRUE(form->Timer1.IsEnabled());
  EXPECT_EQ(form->ArmedStep(), Step::None);
}

TEST_F(BiddingCycle, ALoginPageRightAfterTheLoginStopsTheRunAndSendsNothingMore) {
  ClickButton();
  browser->Complete(kLogin, kLoginForm);
  TakeCalls();
  browser->Complete("https://pazar.example/login.php?hata=1", kLoginForm);
  EXPECT_EQ(TakeCalls(), (Calls{"Stop", "Navigate " + kLogout}));
  EXPECT_EQ(Status(), "Login olunamadı: kullanıcı adı veya şifre kabul edilmedi");
  EXPECT_EQ(Caption(), "Başlat");
  EXPECT_EQ(form->ArmedStep(), Step::None);
  EXPECT_FALSE(form->Timer1.IsEnabled());
  EXPECT_TRUE(errors.empty());
}

// The marketplace ended the session and shows its login page where the product
// page should be: the cycle logs in there, then opens the product page.
TEST_F(BiddingCycle, TheLoginPageInsteadOfTheProductPageLogsInAgain) {
  StartAndLogIn();
  browser->Complete(kLogin + "?geri=urun.php", kLoginForm);
  EXPECT_EQ(TakeCalls(), (Calls{"SetValue username=ayşe", "SetValue password=gizli\"şifre", "Submit user_login_form"}));
  EXPECT_EQ(form->ArmedStep(), Step::Adres);
  browser->Complete("https://pazar.example/hesabim.php");
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kProduct});
  EXPECT_EQ(Status(), "Oturum yenilendi, ürün sayfası açılıyor");
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_EQ(form->ArmedStep(), Step::Onay);
  EXPECT_TRUE(errors.empty());
}

// The bid control was there and has been missing for three rounds: the session
// may be gone without the marketplace saying so. One login, then the reload loop as before.
TEST_F(BiddingCycle, ABidControlMissingForThreeRoundsLogsInAgainOnce) {
  StartAndLogIn();
  BidOneRound();
  form->Timer1.Elapse();
  TakeCalls();
  const auto round_without_control = [this] {
    browser->Complete(kProduct, {}, kPriceText);
    if (form->Timer1.IsEnabled()) {
      form->Timer1.Elapse();
    }
    return TakeCalls();
  };
  EXPECT_EQ(round_without_control(), (Calls{"ReadPageText", "Click " + kPlaceBid, "Refresh"}));
  EXPECT_EQ(round_without_control(), (Calls{"ReadPageText", "Click " + kPlaceBid, "Refresh"}));
  EXPECT_EQ(round_without_control(), (Calls{"ReadPageText", "Click " + kPlaceBid, "Navigate " + kLogin}));
  EXPECT_EQ(Status(), "Oturum kapanmış, yeniden login olunuyor");
  EXPECT_EQ(form->ArmedStep(), Step::Login);

  browser->Complete(kLogin, kLoginForm);
  browser->Complete("https://pazar.example/hesabim.php");
  TakeCalls();
  for (int round = 0; round < 5; ++round) {
    EXPECT_EQ(round_without_control(), (Calls{"ReadPageText", "Click " + kPlaceBid, "Refresh"})) << round;
  }
  EXPECT_TRUE(errors.empty());
}

// Asked for its login page while it still knows the session, the marketplace
// shows another page: the product page is opened again.
TEST_F(BiddingCycle, ARenewalTheMarketplaceDoesNotNeedGoesBackToTheProduct) {
  StartAndLogIn();
  BidOneRound();
  for (int round = 0; round < 3; ++round) {
    form->Timer1.Elapse();
    browser->Complete(kProduct, {}, kPriceText);
  }
  ASSERT_EQ(form->ArmedStep(), Step::Login);
  TakeCalls();
  browser->Complete("https://pazar.example/hesabim.php");
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kProduct});
  EXPECT_EQ(form->ArmedStep(), Step::Teklif);
  EXPECT_TRUE(errors.empty());
}

// Each status shown goes to the record of runs, after its time, and so does the
// price each round read; the password never does.
TEST_F(BiddingCycle, EveryStatusGoesToTheRecordOfRuns) {
  ClickButton();
  browser->Fail(kLogin, "HTTP 502");
  form->Timer1.Elapse();
  browser->Complete(kLogin, kLoginForm);
  browser->Complete("https://pazar.example/hesabim.php");
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_EQ(RecordedTexts(),
            (std::vector<std::string>{ReadyWithVersion(), "Login sayfası açılıyor",
                                      "Sayfa açılamadı (HTTP 502), 10 saniye bekleniyor", "Login sayfası açılıyor",
                                      "Login olunuyor", "Ürün sayfası açılıyor", "Teklif durumu kontrol ediliyor",
                                      "Fiyat ' 125,50', limit '200'", "Teklif yapılıyor"}));
  EXPECT_EQ(ReadWholeFile(state.Path() + "/velmora/velmora.log").find("şifre"), std::string::npos);
}

// A run that stops for a reason records the reason, not the stop command's "Hazır"
// before it; the stop command records "Hazır".
TEST_F(BiddingCycle, AStopRecordsItsReasonAlone) {
  Put(form->TxLimit, "125");
  StartAndLogIn();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  ClickButton();
  ClickButton();
  const auto texts = RecordedTexts();
  ASSERT_GE(texts.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(texts.end() - 5, texts.end()),
            (std::vector<std::string>{"Teklif durumu kontrol ediliyor", "Fiyat ' 125,50', limit '125'",
                                      "Fiyat limitine ulaşılmış!", "Login sayfası açılıyor", "Hazır"}));
}

TEST_F(BiddingCycle, StopDuringTheWaitCancelsTheReload) {
  StartAndLogIn();
  BidOneRound();
  ASSERT_TRUE(form->Timer1.IsEnabled());
  TakeCalls();

  ClickButton();
  EXPECT_EQ(TakeCalls(), (Calls{"Stop", "Navigate " + kLogout}));
  EXPECT_FALSE(form->Timer1.IsEnabled());
  EXPECT_EQ(form->ArmedStep(), Step::None);
  EXPECT_EQ(Status(), "Hazır");
  EXPECT_EQ(Caption(), "Başlat");
  EXPECT_EQ(form->Button1Tag(), 0);

  browser->Complete(kLogout);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(BiddingCycle, StartingAgainLogsInAgain) {
  StartAndLogIn();
  ClickButton();
  ClickButton();
  EXPECT_EQ(TakeCalls(), (Calls{"Stop", "Navigate " + kLogout, "Navigate " + kLogin}));
  EXPECT_EQ(form->ArmedStep(), Step::Login);

  // The logout page, still finishing over http, is passed over.
  browser->Complete(kLogout);
  EXPECT_EQ(form->ArmedStep(), Step::Login);
  browser->Complete(kLogin, kLoginForm);
  EXPECT_EQ(form->ArmedStep(), Step::Adres);
  EXPECT_TRUE(errors.empty());
}

TEST_F(BiddingCycle, EventsArrivingDuringAPageOperationWaitTheirTurn) {
  ClickButton();
  TakeCalls();
  // While the login page is being filled in, the next page finishes and the user
  // presses the button: both run only after the login step has ended.
  browser->during_next_operation = [this] {
    browser->location = "https://pazar.example/hesabim.php";
    browser->Announce(browser->location);
    ClickButton();
  };
  browser->Complete(kLogin, kLoginForm);
  EXPECT_EQ(TakeCalls(), (Calls{"SetValue username=ayşe", "SetValue password=gizli\"şifre", "Submit user_login_form",
                                "Navigate " + kProduct, "Stop", "Navigate " + kLogout}));
  EXPECT_EQ(form->ArmedStep(), Step::None);
  EXPECT_EQ(Status(), "Hazır");
}

TEST_F(BiddingCycle, AnEndOfTheWaitQueuedBehindAStopNeverRuns) {
  // No bid control: the cycle waits with the timer on. The page then finishes
  // again (it reloaded itself), and while it is read the user presses "Durdur"
  // and the wait ends.
  WaitWithoutABidControl();
  browser->during_next_operation = [this] {
    ClickButton();
    form->Timer1.Elapse();
  };
  browser->Complete(kProduct, {}, kPriceText);
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Click " + kPlaceBid, "Stop", "Navigate " + kLogout}));
  EXPECT_EQ(form->ArmedStep(), Step::None);
  EXPECT_FALSE(form->Timer1.IsEnabled());
  EXPECT_EQ(Status(), "Hazır");
  EXPECT_EQ(Caption(), "Başlat");

  // The product page that may still finish finds nothing armed.
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(BiddingCycle, AnEndOfTheWaitDuringThePriceReadDoesNotStartTheCycleAgain) {
  Put(form->TxLimit, "125");
  WaitWithoutABidControl("En Yüksek Teklif Sahibi: 100,00 TL");
  // The price has passed the limit; the wait ends while the page is being read.
  browser->during_next_operation = [this] { form->Timer1.Elapse(); };
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Stop", "Navigate " + kLogout}));
  EXPECT_EQ(Status(), "Fiyat limitine ulaşılmış!");

  browser->Complete(kLogout);
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(form->ArmedStep(), Step::None);
  EXPECT_EQ(Caption(), "Başlat");
  EXPECT_EQ(form->Button1Tag(), 0);
}

TEST_F(BiddingCycle, APageThatFinishedBeforeAStopIsNotHandledAfterIt) {
  StartAndLogIn();
  // While the price is read the user presses "Durdur" and "Başlat", and then the
  // product page (an https page of the marketplace) reports that it finished.
  browser->during_next_operation = [this] {
    ClickButton();
    ClickButton();
    browser->Announce(kProduct);
  };
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  // The product page belongs to the stopped run: the new run's login step waits
  // for the login page instead of trying to log in on it.
  EXPECT_EQ(TakeCalls(),
            (Calls{"ReadPageText", "Click " + kPlaceBid, "Stop", "Navigate " + kLogout, "Navigate " + kLogin}));
  EXPECT_EQ(form->ArmedStep(), Step::Login);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BiddingCycle, OnlyTheLatestRunOfTheTimerCounts) {
  WaitWithoutABidControl();
  // The wait ends while a page is read; before its turn the timer is stopped and
  // started again: the new wait has not ended yet.
  browser->during_next_operation = [this] {
    form->Timer1.Elapse();
    form->Timer1.SetEnabled(false);
    form->Timer1.SetEnabled(true);
  };
  browser->Complete(kProduct, {}, kPriceText);
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Click " + kPlaceBid}));
  EXPECT_EQ(form->ArmedStep(), Step::Teklif);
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
