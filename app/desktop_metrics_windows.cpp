#include <wx/msw/wrapwin.h>
#include <wx/textctrl.h>

#include "app/desktop_metrics.h"

// The window is drawn at the system's 96 dpi, and its fields keep the native
// frame, whose padding already fits the design.
double DesktopTextScale() { return 1; }

void FrameField(wxTextCtrl*, int, int) {}

void ShowPasswordAsStars(wxTextCtrl* field) {
  SendMessageW(static_cast<HWND>(field->GetHandle()), EM_SETPASSWORDCHAR, '*', 0);
}

// Windows shows a notification's text as it is.
std::string NotificationBody(std::string_view message) { return std::string(message); }
