#pragma once

#include <functional>
#include <memory>
#include <string>

#include "browser/browser_port.h"

class wxWindow;

// A browser as the main window holds it: the port the cycle talks to, and the
// control that shows the pages.
struct BrowserView {
  std::unique_ptr<BrowserPort> port;
  wxWindow* control = nullptr;
  // Why no page can be opened on this computer, for the error box when a run is
  // asked for; empty when pages can be.
  std::string unavailable;
};

using BrowserFactory = std::function<BrowserView(wxWindow* parent)>;
