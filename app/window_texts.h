#pragma once

#include <string>
#include <string_view>

// The window's own texts: its title, the start/stop button's captions, and the
// status line as the window opens.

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

namespace opening_status {
// Followed by the version.
inline constexpr std::string_view kReadyVersion = "Hazır   ver:";
// Follow the version, after kNoteSeparator, when the stored password could not be
// unsealed: why the password field is empty.
inline constexpr std::string_view kNoteSeparator = "   ";
inline constexpr std::string_view kPasswordNoKey = "Kayıtlı şifre açılamadı: anahtar yok";
inline constexpr std::string_view kPasswordOtherKey = "Kayıtlı şifre açılamadı: başka bir anahtarla kaydedilmiş";
inline constexpr std::string_view kPasswordDamaged = "Kayıtlı şifre açılamadı: kayıt bozuk";
}  // namespace opening_status
