#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/text_excerpt.h"

// The window's own texts: its title, the start/stop button's captions, and the
// status line as the window opens.

namespace caption {
inline constexpr std::string_view kStart = "Başlat";
inline constexpr std::string_view kStop = "Durdur";
// Follows the marketplace host in the window caption and the application title.
inline constexpr std::string_view kTitleSuffix = " otomatik teklif";

// The window caption, which is also the application title on the error box. A
// window on another settings file than the default one (`other_settings_file`)
// has that file's name after it, so that two windows can be told apart.
[[nodiscard]] inline std::string WindowTitle(std::string_view marketplace_host,
                                             const std::string& other_settings_file = {}) {
  std::string title = std::string(marketplace_host) + std::string(kTitleSuffix);
  if (!other_settings_file.empty()) {
    // UTF-8 both ways: a narrow path is the code page's on Windows.
    const std::u8string name =
        std::filesystem::path(std::u8string(other_settings_file.begin(), other_settings_file.end()))
            .filename()
            .u8string();
    title += " (" + Excerpt(std::string(name.begin(), name.end())) + ")";
  }
  return title;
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
