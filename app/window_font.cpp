#include "app/window_font.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <wx/fontenum.h>
#include <wx/log.h>
#include <wx/window.h>

namespace {

constexpr const char* kFace = "Tahoma";
// Debian's fonts-wine, a dependency of the package.
constexpr const char* kTahomaStandIn = "/usr/share/wine/fonts/tahoma.ttf";
constexpr int kPoints = 8;
constexpr int kSmallestPoints = 6;

// Makes the stand-in known to the toolkit where the desktop lacks Tahoma. A
// stand-in that is missing or unreadable leaves the face to the desktop.
bool ProvideTahoma() {
  if (wxFontEnumerator::IsValidFacename(kFace)) {
    return true;
  }
  std::error_code error;
  // Only a regular file: the font library would wait on a FIFO.
  if (!std::filesystem::is_regular_file(kTahomaStandIn, error)) {
    return false;
  }
  const wxLogNull quiet;  // a torn file gets the fallback face, and no box
  return wxFont::AddPrivateFont(kTahomaStandIn);
}

}  // namespace

wxFont WindowFont() {
  [[maybe_unused]] static const bool once_a_process = ProvideTahoma();
  return wxFontInfo(kPoints).FaceName(kFace);
}

void FitOneSize(const std::vector<ControlRoom>& controls, wxFont font) {
  const auto fits = [&](const ControlRoom& control) {
    int width = 0;
    control.control->GetTextExtent(control.control->GetLabel(), &width, nullptr, nullptr, nullptr, &font);
    // The toolkit rounds a text's width to the nearest pixel, GTK a label's box to
    // the next one up.
    return width + 1 <= control.room;
  };
  while (!std::ranges::all_of(controls, fits) && font.GetPointSize() > kSmallestPoints) {
    font.SetPointSize(font.GetPointSize() - 1);
  }
  for (const ControlRoom& control : controls) {
    control.control->SetFont(font);
  }
}
