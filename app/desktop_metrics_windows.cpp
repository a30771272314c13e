#include "app/desktop_metrics.h"

// The window is drawn at the system's 96 dpi, and its fields keep the native
// frame, whose padding already fits the design.
double DesktopTextScale() { return 1; }

void FrameField(wxTextCtrl*, int, int) {}
