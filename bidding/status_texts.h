#pragma once

#include <string>
#include <string_view>

// What the status line says, in the order of a round.
namespace status {
inline constexpr std::string_view kReadyVersion = "Hazır   ver:";
// Follow the version, after kNoteSeparator, when the stored password could not be
// unsealed: why the password field is empty.
inline constexpr std::string_view kNoteSeparator = "   ";
inline constexpr std::string_view kPasswordNoKey = "Kayıtlı şifre açılamadı: anahtar yok";
inline constexpr std::string_view kPasswordOtherKey = "Kayıtlı şifre açılamadı: başka bir anahtarla kaydedilmiş";
inline constexpr std::string_view kPasswordDamaged = "Kayıtlı şifre açılamadı: kayıt bozuk";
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
}  // namespace status

namespace caption {
inline constexpr std::string_view kStart = "Başlat";
inline constexpr std::string_view kStop = "Durdur";
// Follows the marketplace host in the window caption and the application title.
inline constexpr std::string_view kTitleSuffix = " otomatik teklif";

// The window caption, which is also the application title on the error box.
[[nodiscard]] inline std::string WindowTitle(std::string_view marketplace_host) {
  return std::string(marketplace_host) + std::string(kTitleSuffix);
}
}  // namespace caption

// The marketplace page's element ids.
namespace element {
inline constexpr std::string_view kUserName = "username";
inline constexpr std::string_view kPassword = "password";
inline constexpr std::string_view kLoginForm = "user_login_form";
// Names both the bid control on the product page and the confirmation control.
inline constexpr std::string_view kPlaceBid = "form_place_bid";
}  // namespace element
