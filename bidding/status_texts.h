#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the cycle says on the status line, in the order of a round.
namespace status {
inline constexpr std::string_view kOpeningLogin = "Login sayfası açılıyor";
inline constexpr std::string_view kLoggingIn = "Login olunuyor";
// The login page's form would send the credentials elsewhere: nothing was sent.
inline constexpr std::string_view kLoginFormElsewhere = "Login formu başka bir adrese gidiyor, bilgiler gönderilmedi";
inline constexpr std::string_view kOpeningProduct = "Ürün sayfası açılıyor";
inline constexpr std::string_view kCheckingBid = "Teklif durumu kontrol ediliyor";
inline constexpr std::string_view kBidding = "Teklif yapılıyor";
inline constexpr std::string_view kConfirming = "Teklif onaylanıyor";
// Follows the wait field's text as typed.
inline constexpr std::string_view kWaitingSuffix = " saniye bekleniyor";
inline constexpr std::string_view kReloading = "Teklif sayfası yenileniyor";
inline constexpr std::string_view kReady = "Hazır";
inline constexpr std::string_view kLimitReached = "Fiyat limitine ulaşılmış!";

// "10 saniye bekleniyor" for the wait field's text "10", spaces and all.
[[nodiscard]] inline std::string Waiting(std::string_view wait_text) {
  return std::string(wait_text) + std::string(kWaitingSuffix);
}

// What kept a round from bidding; the cycle tries again after the wait.
inline constexpr std::string_view kPageNotOpened = "Sayfa açılamadı";
inline constexpr std::string_view kLoginPageUnusable = "Login sayfası kullanılamadı";
inline constexpr std::string_view kNoPrice = "Fiyat bulunamadı";
inline constexpr std::string_view kPriceNotChecked = "Fiyat kontrol edilemedi";
// Follows the quoted text of a price or limit: "Fiyat kontrol edilemedi (' 1.250,00' sayı değil)".
inline constexpr std::string_view kNotANumber = " sayı değil";
// Before another price the page holds, then one of the ends: above the limit,
// "Fiyat belirsiz: sayfada 300,00 TL de var"; no number, "Fiyat belirsiz: sayfada
// ' 1.250,00' var, sayı değil".
inline constexpr std::string_view kUnclearPrice = "Fiyat belirsiz: sayfada ";
inline constexpr std::string_view kUnclearPriceEnd = " TL de var";
inline constexpr std::string_view kUnclearTextEnd = " var, sayı değil";
// Followed by where the product address led instead: "Ürün sayfası başka bir sayfaya gitti (https://…)".
inline constexpr std::string_view kNotTheProduct = "Ürün sayfası başka bir sayfaya gitti";
inline constexpr std::string_view kNoBidControl = "Teklif düğmesi bulunamadı";
// Before the wait from the third round in a row without a bid control (an ended
// auction shows none for good): "Teklif düğmesi yok, 10 saniye bekleniyor".
inline constexpr std::string_view kNoBidControlYet = "Teklif düğmesi yok";
inline constexpr std::string_view kBidNotConfirmed = "Teklif onaylanamadı";
// The page after the bid is not the marketplace's https answer to it:
// "Onay sayfası teklifin yanıtı değil (https://…)".
inline constexpr std::string_view kNotTheBidsAnswer = "Onay sayfası teklifin yanıtı değil";
// A pressed control whose page never came: "Teklif düğmesi sayfa açmadı (30 saniyede yüklenmedi)".
inline constexpr std::string_view kBidPressLedNowhere = "Teklif düğmesi sayfa açmadı";
inline constexpr std::string_view kConfirmPressLedNowhere = "Onay düğmesi sayfa açmadı";
inline constexpr std::string_view kBidNotPressed = "Teklif düğmesine basılamadı";

// Why a control was not pressed (press_rule.h), after whose control it was:
// "Teklif düğmesi belirsiz: sayfada 2 tane var".
inline constexpr std::string_view kBidControlUnclear = "Teklif düğmesi belirsiz: ";
inline constexpr std::string_view kConfirmControlUnclear = "Onay düğmesi belirsiz: ";

// Why a page that did not finish in time was given up: "30 saniyede yüklenmedi".
[[nodiscard]] inline std::string NotLoadedWithin(unsigned seconds) {
  return std::to_string(seconds) + " saniyede yüklenmedi";
}

// "Sayfa açılamadı (HTTP 503), 10 saniye bekleniyor".
[[nodiscard]] inline std::string WaitingAfter(std::string_view trouble, std::string_view wait_text) {
  return std::string(trouble) + ", " + Waiting(wait_text);
}

// The marketplace no longer knows the session: the cycle logs in again.
inline constexpr std::string_view kRenewingSession = "Oturum kapanmış, yeniden login olunuyor";
inline constexpr std::string_view kSessionRenewed = "Oturum yenilendi, ürün sayfası açılıyor";
// The login page came back after the credentials were sent: the run stops.
inline constexpr std::string_view kLoginRefused = "Login olunamadı: kullanıcı adı veya şifre kabul edilmedi";
// The same when logging in again during a run: the credentials opened the run, the
// page may ask for more than them (a captcha).
inline constexpr std::string_view kLoginPageBack = "Login olunamadı: login sayfası geri geldi";

// The program did not run for a while: "Program 95 saniye durdu, tur yeniden başlıyor".
[[nodiscard]] inline std::string AwayFor(std::uint64_t seconds) {
  return "Program " + std::to_string(seconds) + " saniye durdu, tur yeniden başlıyor";
}

// The record of runs' line for the highest bid a round read, and the limit:
// "Fiyat ' 250,00', limit '200'"; for a confirmed bid, after kBidMade and kBidPrice.
inline constexpr std::string_view kPriceRead = "Fiyat ";
inline constexpr std::string_view kBidMade = "Teklif verildi";
inline constexpr std::string_view kBidPrice = ": fiyat ";

// Told to a user who is away: rounds in a row have not bid, and why the last did
// not; and that a bid went through again afterwards.
inline constexpr std::string_view kNotBiddingPrefix = "Teklif verilemiyor: ";
inline constexpr std::string_view kBiddingAgain = "Teklif yeniden verildi";
}  // namespace status
