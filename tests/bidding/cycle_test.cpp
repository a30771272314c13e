// The cycle's phases and steps over a fake browser and a fake window, with no
// display: every transition, its status, and what it asks of the browser.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "tests/bidding/cycle_fixture.h"

namespace {

TEST_F(CycleTest, StartOpensTheLoginPage) {
  EXPECT_EQ(cycle.CurrentPhase(), Phase::Idle);
  EXPECT_TRUE(browser->calls.empty());

  ClickButton();
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kLogin});
  EXPECT_EQ(cycle.ArmedStep(), Step::Login);
  EXPECT_EQ(Status(), "Login sayfası açılıyor");
  EXPECT_EQ(Caption(), "Durdur");
  EXPECT_TRUE(cycle.Running());
}

TEST_F(CycleTest, FillsCredentialsOnlyIntoTheMarketplacesHttpsPage) {
  ClickButton();
  TakeCalls();
  for (const std::string& url :
       std::vector<std::string>{"http://pazar.example/login.php", "https://evil.test/login.php",
                                "https://pazar.example:8443/login.php", "https://pazar.example@evil.test/login.php"}) {
    browser->Complete(url, kLoginForm);
    EXPECT_TRUE(browser->calls.empty()) << url;
    EXPECT_EQ(cycle.ArmedStep(), Step::Login) << url;
    EXPECT_EQ(Status(), "Login sayfası açılıyor") << url;
  }

  browser->Complete("https://PAZAR.example/login.php", kLoginForm);
  EXPECT_EQ(TakeCalls(), (Calls{"SetValue username=ayşe", "SetValue password=gizli\"şifre", "Submit user_login_form"}));
  EXPECT_EQ(cycle.ArmedStep(), Step::Adres);
  EXPECT_EQ(Status(), "Login olunuyor");
  EXPECT_TRUE(errors.empty());
}

TEST_F(CycleTest, NoCredentialReachesAPageThatReplacedTheLoginPage) {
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
  ElapseWait();
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kLogin});
  EXPECT_EQ(cycle.ArmedStep(), Step::Login);
}

TEST_F(CycleTest, NoCredentialGoesToAFormThatPostsElsewhere) {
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
    ElapseWait();
    EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kLogin}) << action;
    EXPECT_EQ(cycle.ArmedStep(), Step::Login) << action;
  }
  browser->form_actions = {{"user_login_form", "https://pazar.example/giris.php?x=1"}};
  browser->Announce(kLogin);
  EXPECT_EQ(TakeCalls(), (Calls{"SetValue username=ayşe", "SetValue password=gizli\"şifre", "Submit user_login_form"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(CycleTest, NothingIsSubmittedWhenThePageMovesTheFormDuringTheFill) {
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
  EXPECT_EQ(cycle.ArmedStep(), Step::None);
  EXPECT_TRUE(errors.empty());
}

TEST_F(CycleTest, AFullRoundBidsConfirmsWaitsAndReloads) {
  ClickButton();
  browser->Complete(kLogin, kLoginForm);
  TakeCalls();

  // Whatever follows the login but the login page, the product page is opened next.
  browser->Complete("https://pazar.example/hesabim.php?hos=geldiniz");
  EXPECT_EQ(Status(), "Ürün sayfası açılıyor");
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kProduct});

  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Click " + kPlaceBid}));
  EXPECT_EQ(cycle.ArmedStep(), Step::Onay);
  EXPECT_EQ(Status(), "Teklif yapılıyor");

  browser->Complete("https://pazar.example/teklif_onay.php", {kPlaceBid});
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Click " + kPlaceBid}));
  EXPECT_EQ(cycle.ArmedStep(), Step::OnaySonu);
  EXPECT_EQ(Status(), "Teklif onaylanıyor");

  browser->Complete("https://pazar.example/teklif_sonuc.php");
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kProduct});
  EXPECT_EQ(cycle.ArmedStep(), Step::None);
  EXPECT_TRUE(window.wait.enabled);
  EXPECT_EQ(Status(), "10 saniye bekleniyor");

  // The product page loaded after the confirmation is not looked at.
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_TRUE(TakeCalls().empty());

  ElapseWait();
  EXPECT_FALSE(window.wait.enabled);
  EXPECT_EQ(TakeCalls(), Calls{"Refresh"});
  EXPECT_EQ(cycle.ArmedStep(), Step::Teklif);
  EXPECT_EQ(Status(), "Teklif sayfası yenileniyor");

  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_EQ(cycle.ArmedStep(), Step::Onay);
  EXPECT_EQ(Caption(), "Durdur");
  EXPECT_TRUE(errors.empty());
}

// The product page comes while the wait after a round without a bid control still
// counts (a reload the user asked for, a late answer): it is worked on, and the
// wait is over.
TEST_F(CycleTest, APageThatComesDuringTheWaitEndsIt) {
  WaitWithoutABidControl();
  // Still without a control: a whole wait starts anew from this page.
  const std::uint64_t wait = window.wait.run;
  browser->Complete(kProduct, {}, kPriceText);
  EXPECT_EQ(cycle.CurrentPhase(), Phase::WaitingForBidControl);
  EXPECT_TRUE(window.wait.enabled);
  EXPECT_EQ(window.wait.run, wait + 1);

  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_EQ(cycle.ArmedStep(), Step::Onay);
  EXPECT_FALSE(window.wait.enabled);
  EXPECT_TRUE(window.deadline.enabled);
}

TEST_F(CycleTest, WithoutABidControlTheRoundShrinksToWaitAndReload) {
  StartAndLogIn();
  Put(RunField::Wait, " 7x");
  browser->Complete(kProduct, {}, kPriceText);
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Click " + kPlaceBid}));
  EXPECT_EQ(cycle.ArmedStep(), Step::Teklif);
  EXPECT_TRUE(window.wait.enabled);
  EXPECT_EQ(Status(), " 7x saniye bekleniyor");
  EXPECT_TRUE(errors.empty());

  ElapseWait();
  EXPECT_EQ(TakeCalls(), Calls{"Refresh"});
  EXPECT_EQ(cycle.ArmedStep(), Step::Teklif);
}

// The page may give way to another while its price is read: only what was read
// on the product's own page is bid on, and the press is on that very document.
TEST_F(CycleTest, APageThatReplacesTheProductWhileItIsReadIsNotBidOn) {
  StartAndLogIn();
  const std::string other = "https://pazar.example/urun.php?id=48214";
  browser->during_next_operation = [&] { browser->Complete(other, {kPlaceBid}, "En Yüksek Teklif Sahibi: 50,00 TL"); };
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_EQ(TakeCalls(), Calls{"ReadPageText"});
  EXPECT_EQ(Status(), "Ürün sayfası başka bir sayfaya gitti (" + other + "), 10 saniye bekleniyor");

  ElapseWait();
  TakeCalls();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  ASSERT_EQ(browser->press_guards.size(), 1u);
  EXPECT_EQ(browser->press_guards[0].page, kProduct);
  EXPECT_EQ(browser->press_guards[0].destination, kLogin);
  EXPECT_EQ(browser->press_guards[0].document_mark, browser->ReadPageText()->mark);
}

// A control the press rule does not let be pressed: nothing is, the round says
// why and waits, the product page is opened again, and no bid is told or recorded.
TEST_F(CycleTest, AControlThePressRuleRefusesIsNotPressedAndTheRoundWaits) {
  StartAndLogIn();
  // What each outcome is said as is the run events' (TroubleText).
  for (const PressOutcome outcome : {PressOutcome::PageChanged, PressOutcome::Several, PressOutcome::NotASubmitControl,
                                     PressOutcome::OutsideItsForm, PressOutcome::SubmitsElsewhere}) {
    browser->press_results[kPlaceBid] = {outcome, "2"};
    run_events.clear();
    browser->Complete(kProduct, {kPlaceBid}, kPriceText);
    EXPECT_TRUE(Status().starts_with("Teklif düğmesi belirsiz: ")) << Status();
    EXPECT_TRUE(Status().ends_with(", 10 saniye bekleniyor")) << Status();
    EXPECT_EQ(cycle.CurrentPhase(), Phase::Waiting);
    for (const RunEvent& event : run_events) {
      EXPECT_FALSE(std::holds_alternative<run_event::BidPlaced>(event)) << Status();
    }
    TakeCalls();
    ElapseWait();
    EXPECT_EQ(TakeCalls(), Calls{"Refresh"});
  }
  EXPECT_TRUE(
      std::none_of(record.begin(), record.end(), [](const auto& line) { return line.starts_with("Teklif verildi"); }));
  EXPECT_TRUE(errors.empty());
}

// The confirmation is pressed only on the marketplace's own https page, and only
// through a control the press rule lets be pressed.
TEST_F(CycleTest, TheConfirmationIsPressedOnlyOnTheMarketplacesPage) {
  StartAndLogIn();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  TakeCalls();
  browser->Complete("http://pazar.example/teklif_onay.php", {kPlaceBid});
  EXPECT_EQ(TakeCalls(), Calls{});
  EXPECT_EQ(Status(),
            "Onay sayfası teklifin yanıtı değil (http://pazar.example/teklif_onay.php), 10 saniye bekleniyor");

  // A page a script put in place of the bid's answer: another listing's, with its
  // own control and a price within the limit.
  ElapseWait();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  TakeCalls();
  browser->Navigate("https://pazar.example/urun.php?id=48214");
  browser->Complete("https://pazar.example/urun.php?id=48214", {kPlaceBid}, "En Yüksek Teklif Sahibi: 50,00 TL");
  EXPECT_EQ(TakeCalls(), Calls{"Navigate https://pazar.example/urun.php?id=48214"});
  EXPECT_EQ(Status(),
            "Onay sayfası teklifin yanıtı değil (https://pazar.example/urun.php?id=48214), 10 saniye bekleniyor");

  ElapseWait();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  browser->press_results[kPlaceBid] = {PressOutcome::Several, "2"};
  TakeCalls();
  browser->Complete("https://pazar.example/teklif_onay.php", {kPlaceBid});
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Click " + kPlaceBid}));
  EXPECT_EQ(cycle.CurrentPhase(), Phase::Waiting);
  EXPECT_EQ(Status(), "Onay düğmesi belirsiz: sayfada 2 tane var, 10 saniye bekleniyor");
  EXPECT_TRUE(record.empty() || !record.back().starts_with("Teklif verildi"));
}

// The record holds a bid only once the marketplace has answered its confirmation.
TEST_F(CycleTest, ABidIsRecordedOnlyOnceItsConfirmationIsAnswered) {
  StartAndLogIn();
  BidOneRound();
  EXPECT_EQ(record.back(), "Teklif verildi: fiyat ' 125,50', limit '200'");
  ElapseWait();
  record.clear();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  browser->Complete("https://pazar.example/teklif_onay.php", {kPlaceBid});
  browser->Fail("https://pazar.example/teklif_sonuc.php", "HTTP 500");
  EXPECT_EQ(record, std::vector<std::string>{"Teklif onaylanamadı (HTTP 500), 10 saniye bekleniyor"});
}

// The product page shown is reloaded when it is the product's by the product
// check, however the address field writes it.
TEST_F(CycleTest, TheProductPageShownIsReloadedWhateverTheFieldsSpelling) {
  Put(RunField::Address, "http://PAZAR.example/urun.php?id=42");
  StartAndLogIn();
  BidOneRound();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  TakeCalls();
  ElapseWait();
  EXPECT_EQ(TakeCalls(), Calls{"Refresh"});
}

TEST_F(CycleTest, PassingTheLimitStopsAndLogsOut) {
  Put(RunField::Limit, "125");
  StartAndLogIn();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Stop", "Navigate " + kLogout}));
  EXPECT_EQ(Status(), "Fiyat limitine ulaşılmış!");
  EXPECT_EQ(Caption(), "Başlat");
  EXPECT_FALSE(cycle.Running());
  EXPECT_EQ(cycle.ArmedStep(), Step::None);
  EXPECT_FALSE(window.wait.enabled);
  EXPECT_TRUE(errors.empty());
}

TEST_F(CycleTest, APriceEqualToTheLimitIsStillBidOn) {
  Put(RunField::Limit, "125,50");
  StartAndLogIn();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_EQ(cycle.ArmedStep(), Step::Onay);
}

TEST_F(CycleTest, NoLimitBidsWithoutReadingThePage) {
  Put(RunField::Limit, "0");
  StartAndLogIn();
  browser->Complete(kProduct, {kPlaceBid}, std::nullopt);
  EXPECT_EQ(TakeCalls(), Calls{"Click " + kPlaceBid});
  EXPECT_EQ(cycle.ArmedStep(), Step::Onay);
}

// A product page the cycle cannot work: it says why, waits with nothing armed,
// and opens the product page again; nothing is pressed, no error box.
TEST_F(CycleTest, APageWithoutAPriceIsTriedAgainAfterTheWait) {
  StartAndLogIn();
  for (const std::optional<std::string>& text :
       {std::optional<std::string>("Ürün bulunamadı"), std::optional<std::string>("ksek Teklif Sahibi: 125,50"),
        std::optional<std::string>()}) {
    browser->Complete(kProduct, {kPlaceBid}, text);
    EXPECT_EQ(TakeCalls(), Calls{"ReadPageText"});
    EXPECT_EQ(Status(), "Fiyat bulunamadı, 10 saniye bekleniyor");
    EXPECT_EQ(cycle.ArmedStep(), Step::None);
    EXPECT_TRUE(window.wait.enabled);
    EXPECT_EQ(Caption(), "Durdur");
    ElapseWait();
    EXPECT_EQ(TakeCalls(), Calls{"Refresh"});
    EXPECT_EQ(cycle.ArmedStep(), Step::Teklif);
  }
  EXPECT_TRUE(errors.empty());
}

// A product page whose price cannot be judged, or a page that is not the product
// the user named: the status line says why, with what was read, nothing is
// pressed, and after the wait the product address is opened again.
TEST_F(CycleTest, APageThatCannotBeJudgedIsNeverBidOnAndOpenedAgain) {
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
    Put(RunField::Limit, page.limit);
    browser->location = page.url;
    browser->elements = {kPlaceBid};
    browser->root_text = page.text;
    browser->hidden_text = page.hidden;
    browser->Announce(page.url);
    EXPECT_EQ(Status(), page.status);
    EXPECT_EQ(cycle.ArmedStep(), Step::None) << page.status;
    EXPECT_TRUE(window.wait.enabled) << page.status;
    EXPECT_EQ(Caption(), "Durdur");
    ElapseWait();
    EXPECT_EQ(TakeCalls(), (page.url == kProduct ? Calls{"ReadPageText", "Refresh"} : Calls{"Navigate " + kProduct}))
        << page.status;
    EXPECT_EQ(cycle.ArmedStep(), Step::Teklif);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(CycleTest, APageThatDidNotOpenIsOpenedAgainAfterTheWait) {
  StartAndLogIn();
  for (const std::string reason : {"HTTP 503", "Could not connect: Connection refused"}) {
    browser->Fail(kProduct, reason);
    EXPECT_TRUE(TakeCalls().empty()) << reason;
    EXPECT_EQ(Status(), "Sayfa açılamadı (" + reason + "), 10 saniye bekleniyor");
    EXPECT_EQ(cycle.ArmedStep(), Step::None);
    ElapseWait();
    EXPECT_EQ(TakeCalls(), Calls{"Refresh"});
    EXPECT_EQ(Status(), "Teklif sayfası yenileniyor");
  }
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_EQ(cycle.ArmedStep(), Step::Onay);
  EXPECT_TRUE(errors.empty());
}

// Each step has its page within the deadline; one that does not come is given up
// (its loading stopped) and asked for again after the wait: the login page until
// the credentials went, the product page after.
TEST_F(CycleTest, APageThatDoesNotComeInTimeIsGivenUpAndAskedForAgain) {
  ClickButton();
  TakeCalls();
  EXPECT_TRUE(window.deadline.enabled);
  ElapseDeadline();
  EXPECT_EQ(TakeCalls(), Calls{"Stop"});
  EXPECT_EQ(Status(), "Sayfa açılamadı (30 saniyede yüklenmedi), 10 saniye bekleniyor");
  EXPECT_FALSE(window.deadline.enabled);
  ElapseWait();
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kLogin});

  browser->Complete(kLogin, kLoginForm);
  browser->Complete("https://pazar.example/hesabim.php");
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  TakeCalls();
  // The bid's answer does not come: the bid is not sent again, the next round opens
  // the product page.
  ASSERT_EQ(cycle.ArmedStep(), Step::Onay);
  ElapseDeadline();
  EXPECT_EQ(TakeCalls(), Calls{"Stop"});
  ElapseWait();
  EXPECT_EQ(TakeCalls(), Calls{"Refresh"});
  EXPECT_EQ(cycle.ArmedStep(), Step::Teklif);
  EXPECT_TRUE(window.deadline.enabled);
  // A page that comes stops the deadline while the wait counts.
  browser->Complete(kProduct, {}, kPriceText);
  EXPECT_FALSE(window.deadline.enabled);
  EXPECT_TRUE(window.wait.enabled);
  EXPECT_TRUE(errors.empty());
}

TEST_F(CycleTest, TheEndOfTheWaitOpensTheProductPageWhenAnotherPageShows) {
  StartAndLogIn();
  BidOneRound();
  TakeCalls();
  // The product page is slower than the wait: the bid's result page still shows.
  ElapseWait();
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kProduct});
  EXPECT_EQ(cycle.ArmedStep(), Step::Teklif);
}

TEST_F(CycleTest, ALoginPageThatCannotBeUsedIsOpenedAgainAfterTheWait) {
  ClickButton();
  TakeCalls();
  browser->Fail(kLogin, "HTTP 502");
  EXPECT_EQ(Status(), "Sayfa açılamadı (HTTP 502), 10 saniye bekleniyor");
  ElapseWait();
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kLogin});
  EXPECT_EQ(Status(), "Login sayfası açılıyor");

  // A page at the login address without the form (a maintenance page): nothing is sent.
  browser->Complete(kLogin, {"username"});
  EXPECT_EQ(TakeCalls(), (Calls{"SetValue username=ayşe", "SetValue password=gizli\"şifre"}));
  EXPECT_EQ(Status(), "Login sayfası kullanılamadı (Sayfada \"password\" kimlikli öğe yok), 10 saniye bekleniyor");
  EXPECT_EQ(cycle.ArmedStep(), Step::None);
  ElapseWait();
  TakeCalls();
  browser->Complete(kLogin, kLoginForm);
  EXPECT_EQ(cycle.ArmedStep(), Step::Adres);
  EXPECT_TRUE(errors.empty());
}

TEST_F(CycleTest, TheConfirmationIsNeverPressedOnAPageAboveTheLimit) {
  StartAndLogIn();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  TakeCalls();
  // Where the confirmation page should be, a product page with a higher price.
  browser->Complete(kProduct, {kPlaceBid}, "En Yüksek Teklif Sahibi: 250,00 TL");
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Stop", "Navigate " + kLogout}));
  EXPECT_EQ(Status(), "Fiyat limitine ulaşılmış!");
  EXPECT_EQ(cycle.ArmedStep(), Step::None);
}

TEST_F(CycleTest, TheConfirmationIsNotPressedOnAPageWhosePriceIsUnclear) {
  Put(RunField::Limit, "250");
  StartAndLogIn();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  TakeCalls();
  browser->Complete(
      "https://pazar.example/teklif.php", {kPlaceBid},
      "Onaylıyor musunuz? En Yüksek Teklif Sahibi: 125,50 TL\nBenzer: En Yüksek Teklif Sahibi: 300,00 TL");
  EXPECT_EQ(TakeCalls(), Calls{"ReadPageText"});
  EXPECT_EQ(Status(), "Fiyat belirsiz: sayfada 300,00 TL de var, 10 saniye bekleniyor");
  EXPECT_EQ(Caption(), "Durdur");
  ElapseWait();
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kProduct});
  EXPECT_EQ(cycle.ArmedStep(), Step::Teklif);
  EXPECT_TRUE(errors.empty());
}

// The bid's answer is an error page or has no confirmation control: nothing is
// pressed there, and the next round reads the product page's price first.
TEST_F(CycleTest, AFailedBidIsNotPressedAgainButStartsTheNextRound) {
  StartAndLogIn();
  const auto fail_bid = [this](const std::function<void()>& answer, const std::string& status) {
    browser->Complete(kProduct, {kPlaceBid}, kPriceText);
    ASSERT_EQ(cycle.ArmedStep(), Step::Onay);
    TakeCalls();
    answer();
    EXPECT_EQ(Status(), status);
    EXPECT_EQ(cycle.ArmedStep(), Step::None);
    ElapseWait();
    EXPECT_EQ(cycle.ArmedStep(), Step::Teklif);
  };
  fail_bid([this] { browser->Fail("https://pazar.example/teklif.php", "HTTP 500"); },
           "Teklif onaylanamadı (HTTP 500), 10 saniye bekleniyor");
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kProduct});
  fail_bid([this] { browser->Complete("https://pazar.example/teklif.php", {}, "Hata"); },
           "Teklif onaylanamadı (Sayfada \"form_place_bid\" kimlikli öğe yok), 10 saniye bekleniyor");
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Click " + kPlaceBid, "Navigate " + kProduct}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(CycleTest, AFailedConfirmationIsShownAndTheWaitGoesOn) {
  StartAndLogIn();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  browser->Complete("https://pazar.example/teklif_onay.php", {kPlaceBid});
  TakeCalls();
  browser->Fail("https://pazar.example/teklif_onay.php", "HTTP 500");
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kProduct});
  EXPECT_EQ(Status(), "Teklif onaylanamadı (HTTP 500), 10 saniye bekleniyor");
  EXPECT_TRUE(window.wait.enabled);
  EXPECT_EQ(cycle.ArmedStep(), Step::None);
}

TEST_F(CycleTest, ALoginPageRightAfterTheLoginStopsTheRunAndSendsNothingMore) {
  ClickButton();
  browser->Complete(kLogin, kLoginForm);
  TakeCalls();
  browser->Complete("https://pazar.example/login.php?hata=1", kLoginForm);
  EXPECT_EQ(TakeCalls(), (Calls{"Stop", "Navigate " + kLogout}));
  EXPECT_EQ(Status(), "Login olunamadı: kullanıcı adı veya şifre kabul edilmedi");
  EXPECT_EQ(Caption(), "Başlat");
  EXPECT_EQ(cycle.ArmedStep(), Step::None);
  EXPECT_FALSE(window.wait.enabled);
  EXPECT_TRUE(errors.empty());
}

// The marketplace ended the session and shows its login page where the product
// page should be: the cycle logs in there, then opens the product page.
TEST_F(CycleTest, TheLoginPageInsteadOfTheProductPageLogsInAgain) {
  StartAndLogIn();
  browser->Complete(kLogin + "?geri=urun.php", kLoginForm);
  EXPECT_EQ(TakeCalls(), (Calls{"SetValue username=ayşe", "SetValue password=gizli\"şifre", "Submit user_login_form"}));
  EXPECT_EQ(cycle.ArmedStep(), Step::Adres);
  browser->Complete("https://pazar.example/hesabim.php");
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kProduct});
  EXPECT_EQ(Status(), "Oturum yenilendi, ürün sayfası açılıyor");
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_EQ(cycle.ArmedStep(), Step::Onay);
  EXPECT_TRUE(errors.empty());
}

// The bid control was there and has been missing for three rounds: the session
// may be gone without the marketplace saying so. One login, then the reload loop as before.
TEST_F(CycleTest, ABidControlMissingForThreeRoundsLogsInAgainOnce) {
  StartAndLogIn();
  BidOneRound();
  ElapseWait();
  TakeCalls();
  const auto round_without_control = [this] {
    browser->Complete(kProduct, {}, kPriceText);
    if (window.wait.enabled) {
      ElapseWait();
    }
    return TakeCalls();
  };
  EXPECT_EQ(round_without_control(), (Calls{"ReadPageText", "Click " + kPlaceBid, "Refresh"}));
  EXPECT_EQ(round_without_control(), (Calls{"ReadPageText", "Click " + kPlaceBid, "Refresh"}));
  EXPECT_EQ(round_without_control(), (Calls{"ReadPageText", "Click " + kPlaceBid, "Navigate " + kLogin}));
  EXPECT_EQ(Status(), "Oturum kapanmış, yeniden login olunuyor");
  EXPECT_EQ(cycle.ArmedStep(), Step::Login);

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
TEST_F(CycleTest, ARenewalTheMarketplaceDoesNotNeedGoesBackToTheProduct) {
  StartAndLogIn();
  BidOneRound();
  for (int round = 0; round < 3; ++round) {
    ElapseWait();
    browser->Complete(kProduct, {}, kPriceText);
  }
  ASSERT_EQ(cycle.ArmedStep(), Step::Login);
  TakeCalls();
  browser->Complete("https://pazar.example/hesabim.php");
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kProduct});
  EXPECT_EQ(cycle.ArmedStep(), Step::Teklif);
  EXPECT_TRUE(errors.empty());
}

// A run that stops for a reason records the reason, not the stop command's "Hazır"
// before it; the stop command records "Hazır".
TEST_F(CycleTest, AStopRecordsItsReasonAlone) {
  Put(RunField::Limit, "125");
  StartAndLogIn();
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  ClickButton();
  ClickButton();
  ASSERT_GE(record.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(record.end() - 4, record.end()),
            (std::vector<std::string>{"Fiyat ' 125,50', limit '125'", "Fiyat limitine ulaşılmış!",
                                      "Login sayfası açılıyor", "Hazır"}));
}

TEST_F(CycleTest, StopDuringTheWaitCancelsTheReload) {
  StartAndLogIn();
  BidOneRound();
  ASSERT_TRUE(window.wait.enabled);
  TakeCalls();

  ClickButton();
  EXPECT_EQ(TakeCalls(), (Calls{"Stop", "Navigate " + kLogout}));
  EXPECT_FALSE(window.wait.enabled);
  EXPECT_EQ(cycle.ArmedStep(), Step::None);
  EXPECT_EQ(Status(), "Hazır");
  EXPECT_EQ(Caption(), "Başlat");
  EXPECT_FALSE(cycle.Running());

  browser->Complete(kLogout);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(CycleTest, StartingAgainLogsInAgain) {
  StartAndLogIn();
  ClickButton();
  ClickButton();
  EXPECT_EQ(TakeCalls(), (Calls{"Stop", "Navigate " + kLogout, "Navigate " + kLogin}));
  EXPECT_EQ(cycle.ArmedStep(), Step::Login);

  // The logout page, still finishing over http, is passed over.
  browser->Complete(kLogout);
  EXPECT_EQ(cycle.ArmedStep(), Step::Login);
  browser->Complete(kLogin, kLoginForm);
  EXPECT_EQ(cycle.ArmedStep(), Step::Adres);
  EXPECT_TRUE(errors.empty());
}

TEST_F(CycleTest, EventsArrivingDuringAPageOperationWaitTheirTurn) {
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
  EXPECT_EQ(cycle.ArmedStep(), Step::None);
  EXPECT_EQ(Status(), "Hazır");
}

TEST_F(CycleTest, AnEndOfTheWaitQueuedBehindAStopNeverRuns) {
  // No bid control: the cycle waits with the timer on. The page then finishes
  // again (it reloaded itself), and while it is read the user presses "Durdur"
  // and the wait ends.
  WaitWithoutABidControl();
  browser->during_next_operation = [this] {
    ClickButton();
    ElapseWait();
  };
  browser->Complete(kProduct, {}, kPriceText);
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Click " + kPlaceBid, "Stop", "Navigate " + kLogout}));
  EXPECT_EQ(cycle.ArmedStep(), Step::None);
  EXPECT_FALSE(window.wait.enabled);
  EXPECT_EQ(Status(), "Hazır");
  EXPECT_EQ(Caption(), "Başlat");

  // The product page that may still finish finds nothing armed.
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(CycleTest, AnEndOfTheWaitDuringThePriceReadDoesNotStartTheCycleAgain) {
  Put(RunField::Limit, "125");
  WaitWithoutABidControl("En Yüksek Teklif Sahibi: 100,00 TL");
  // The price has passed the limit; the wait ends while the page is being read.
  browser->during_next_operation = [this] { ElapseWait(); };
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Stop", "Navigate " + kLogout}));
  EXPECT_EQ(Status(), "Fiyat limitine ulaşılmış!");

  browser->Complete(kLogout);
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(cycle.ArmedStep(), Step::None);
  EXPECT_EQ(Caption(), "Başlat");
  EXPECT_FALSE(cycle.Running());
}

TEST_F(CycleTest, APageThatFinishedBeforeAStopIsNotHandledAfterIt) {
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
  EXPECT_EQ(cycle.ArmedStep(), Step::Login);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CycleTest, OnlyTheLatestRunOfTheTimerCounts) {
  WaitWithoutABidControl();
  // The wait ends while a page is read; before its turn the timer is stopped and
  // started again: the new wait has not ended yet.
  browser->during_next_operation = [this] {
    ElapseWait();
    window.wait.SetEnabled(false);
    window.wait.SetEnabled(true);
  };
  browser->Complete(kProduct, {}, kPriceText);
  EXPECT_EQ(TakeCalls(), (Calls{"ReadPageText", "Click " + kPlaceBid}));
  EXPECT_EQ(cycle.ArmedStep(), Step::Teklif);
}

// Before "Başlat" nothing is armed: a login page the user opens in the browser is
// not logged in on, and nothing is bid.
TEST_F(CycleTest, NoPageIsWorkedOnBeforeARunStarts) {
  EXPECT_EQ(cycle.ArmedStep(), Step::None);
  browser->Complete(kLogin, kLoginForm);
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_FALSE(cycle.Running());
  EXPECT_FALSE(window.deadline.enabled);
}

// One stream tells what a round did, in order, to every listener.
TEST_F(CycleTest, ARoundIsToldAsRunEvents) {
  const auto kinds = [this] {
    std::vector<std::size_t> indices;
    for (const RunEvent& event : std::exchange(run_events, {})) {
      indices.push_back(event.index());
    }
    return indices;
  };
  const auto index = [](RunEvent event) { return event.index(); };
  StartAndLogIn();
  EXPECT_EQ(kinds(), (std::vector{index(run_event::Started{}), index(run_event::LoginPageOpening{}),
                                  index(run_event::CredentialsSent{}), index(run_event::LoggedIn{})}));
  BidOneRound();
  EXPECT_EQ(kinds(), (std::vector{index(run_event::CheckingBid{}), index(run_event::PriceRead{}),
                                  index(run_event::BidPlaced{}), index(run_event::ConfirmationPage{}),
                                  index(run_event::PriceRead{}), index(run_event::BidConfirmed{})}));
  ElapseWait();
  browser->Complete(kProduct, {kPlaceBid}, "En Yüksek Teklif Sahibi: 250,00 TL");
  EXPECT_EQ(kinds(), (std::vector{index(run_event::ProductPageReloading{}), index(run_event::CheckingBid{}),
                                  index(run_event::PriceRead{}), index(run_event::Stopped{})}));
  EXPECT_EQ(notices, std::vector<std::string>{"Fiyat limitine ulaşılmış!"});
}

// A user who is away hears of the third round in a row that could not bid, once,
// and of the first bid after it; a stop by the user is no news to them.
TEST_F(CycleTest, LongTroubleAndItsEndAreToldOnce) {
  StartAndLogIn();
  for (int round = 0; round < 4; ++round) {
    browser->Fail(kProduct, "HTTP 503");
    ElapseWait();
  }
  EXPECT_EQ(notices, std::vector<std::string>{"Teklif verilemiyor: Sayfa açılamadı (HTTP 503)"});
  BidOneRound();
  ElapseWait();
  BidOneRound();
  ClickButton();
  EXPECT_EQ(notices,
            (std::vector<std::string>{"Teklif verilemiyor: Sayfa açılamadı (HTTP 503)", "Teklif yeniden verildi"}));
}

// A page that does not come within the deadline, in each phase that waits for a
// page: its loading is stopped, the round says what did not come, and after the
// wait the login page opens again before the credentials went, the product page
// after them; nothing is sent again.
TEST_F(CycleTest, APageMissingInAnyPhaseReopensThePageBeforeTheCredentialsOrTheProductPage) {
  const auto to_product_page = [this] {
    browser->Complete(kLogin, kLoginForm);
    browser->Complete("https://pazar.example/hesabim.php");
  };
  const std::string late = " (30 saniyede yüklenmedi), 10 saniye bekleniyor";
  const struct {
    Phase phase;
    std::function<void()> reach;
    std::string status;
    std::string reopen;
    Phase then;
  } cases[] = {
      {Phase::LoginPage, [] {}, "Sayfa açılamadı" + late, "Navigate " + kLogin, Phase::LoginPage},
      {Phase::LoggingIn, [this] { browser->Complete(kLogin, kLoginForm); }, "Sayfa açılamadı" + late,
       "Navigate " + kLogin, Phase::LoginPage},
      {Phase::ProductPage, to_product_page, "Sayfa açılamadı" + late, "Navigate " + kProduct, Phase::ProductPage},
      // The product page is still shown: it is reloaded, as a fresh GET.
      {Phase::Confirmation,
       [&] {
         to_product_page();
         browser->Complete(kProduct, {kPlaceBid}, kPriceText);
       },
       "Teklif düğmesi sayfa açmadı" + late, "Refresh", Phase::ProductPage},
      {Phase::AfterConfirmation,
       [&] {
         to_product_page();
         browser->Complete(kProduct, {kPlaceBid}, kPriceText);
         browser->Complete("https://pazar.example/teklif_onay.php", {kPlaceBid});
       },
       "Onay düğmesi sayfa açmadı" + late, "Navigate " + kProduct, Phase::ProductPage},
  };
  for (const auto& c : cases) {
    ClickButton();
    c.reach();
    ASSERT_EQ(cycle.CurrentPhase(), c.phase);
    ASSERT_TRUE(window.deadline.enabled);
    TakeCalls();
    ElapseDeadline();
    EXPECT_EQ(TakeCalls(), Calls{"Stop"});
    EXPECT_EQ(Status(), c.status);
    EXPECT_FALSE(window.deadline.enabled);
    ElapseWait();
    EXPECT_EQ(TakeCalls(), Calls{c.reopen}) << static_cast<int>(c.phase);
    EXPECT_EQ(cycle.CurrentPhase(), c.then);
    ClickButton();
  }
  EXPECT_TRUE(errors.empty());
}

// A site that answers with an error and a Retry-After is not asked again before
// then (at most ten minutes); a shorter one than the wait changes nothing.
TEST_F(CycleTest, ASiteThatAsksForAPauseIsLeftAloneThatLong) {
  const struct {
    std::optional<std::uint64_t> asked;
    std::optional<std::uint64_t> lengthened_to;
    std::string status;
  } cases[] = {
      {30, 30, "Sayfa açılamadı (HTTP 503), 30 saniye bekleniyor"},
      {5, {}, "Sayfa açılamadı (HTTP 503), 10 saniye bekleniyor"},
      {{}, {}, "Sayfa açılamadı (HTTP 503), 10 saniye bekleniyor"},
      {86'400, 600, "Sayfa açılamadı (HTTP 503), 600 saniye bekleniyor"},
  };
  StartAndLogIn();
  for (const auto& c : cases) {
    browser->Fail(kProduct, "HTTP 503", c.asked);
    EXPECT_EQ(Status(), c.status);
    EXPECT_EQ(window.lengthened_to, c.lengthened_to) << c.status;
    ElapseWait();
    EXPECT_EQ(TakeCalls(), Calls{"Refresh"}) << c.status;
  }
  // The bid's answer too: the next round waits as asked.
  browser->Complete(kProduct, {kPlaceBid}, kPriceText);
  browser->Fail("https://pazar.example/teklif.php", "HTTP 429", 45);
  EXPECT_EQ(Status(), "Teklif onaylanamadı (HTTP 429), 45 saniye bekleniyor");
  EXPECT_EQ(window.lengthened_to, 45u);
  EXPECT_TRUE(errors.empty());
}

// An auction without a bid control (it has ended, or not begun) says so from the
// third round in a row; a round with the control starts the count again.
TEST_F(CycleTest, RoundsWithoutABidControlSaySoFromTheThird) {
  StartAndLogIn();
  const auto round_without_control = [this] {
    browser->Complete(kProduct, {}, kPriceText);
    const std::string said = Status();
    ElapseWait();
    return said;
  };
  EXPECT_EQ(round_without_control(), "10 saniye bekleniyor");
  EXPECT_EQ(round_without_control(), "10 saniye bekleniyor");
  EXPECT_EQ(round_without_control(), "Teklif düğmesi yok, 10 saniye bekleniyor");
  EXPECT_EQ(round_without_control(), "Teklif düğmesi yok, 10 saniye bekleniyor");
  BidOneRound();
  ElapseWait();
  EXPECT_EQ(round_without_control(), "10 saniye bekleniyor");
}

// The login page again after logging in anew during a run: the credentials opened
// the run, so it is not the password that is blamed; the run stops all the same.
TEST_F(CycleTest, ALoginPageBackWhenLoggingInAgainBlamesNotThePassword) {
  StartAndLogIn();
  browser->Complete(kLogin + "?geri=urun.php", kLoginForm);
  ASSERT_EQ(cycle.CurrentPhase(), Phase::LoggingIn);
  browser->Complete(kLogin + "?dogrulama=1", kLoginForm);
  EXPECT_EQ(Status(), "Login olunamadı: login sayfası geri geldi");
  EXPECT_FALSE(cycle.Running());
  EXPECT_EQ(notices, std::vector<std::string>{"Login olunamadı: login sayfası geri geldi"});
}

// Back from a pause or a sleep, the round starts again at once, whatever it waited
// for: the page kRetryAfterTrouble names for its phase, a page under way given up
// first; nothing is sent again, and the record says how long it was away.
TEST_F(CycleTest, AfterAPauseTheRoundStartsAgainAtOnce) {
  const struct {
    std::function<void()> reach;
    Phase phase;
    Calls calls;
  } cases[] = {
      {[] {}, Phase::LoginPage, {"Stop", "Navigate " + kLogin}},
      {[this] { browser->Complete(kLogin, kLoginForm); }, Phase::LoggingIn, {"Stop", "Navigate " + kLogin}},
      {[this] { LogIn(); }, Phase::ProductPage, {"Stop", "Navigate " + kProduct}},
      {[this] {
         LogIn();
         browser->Complete(kProduct, {kPlaceBid}, kPriceText);
       },
       Phase::Confirmation,
       {"Stop", "Refresh"}},
      {[this] {
         LogIn();
         BidOneRound();
       },
       Phase::Waiting,
       {"Navigate " + kProduct}},
      {[this] { browser->Fail(kLogin, "HTTP 502"); }, Phase::WaitingToLogIn, {"Navigate " + kLogin}},
      {[this] {
         LogIn();
         browser->Complete(kProduct, {}, kPriceText);
       },
       Phase::WaitingForBidControl,
       {"Refresh"}},
  };
  for (const auto& c : cases) {
    ClickButton();
    c.reach();
    ASSERT_EQ(cycle.CurrentPhase(), c.phase);
    TakeCalls();
    record.clear();
    events.Post([this] { cycle.Resumed(95); });
    EXPECT_EQ(TakeCalls(), c.calls) << static_cast<int>(c.phase);
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record.front(), "Program 95 saniye durdu, tur yeniden başlıyor");
    EXPECT_FALSE(window.wait.enabled);
    EXPECT_TRUE(window.deadline.enabled);
    ClickButton();
  }
  TakeCalls();
  // With no run, a pause is nothing to say.
  events.Post([this] { cycle.Resumed(95); });
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(Status(), "Hazır");
  EXPECT_TRUE(errors.empty());
}

}  // namespace
