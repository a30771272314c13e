#pragma once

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
}  // namespace status
