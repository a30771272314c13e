#pragma once

#include <functional>
#include <memory>

#include "browser/browser_port.h"

class wxWindow;

// A browser as the main window holds it: the port the cycle talks to, and the
// control that shows the pages.
struct BrowserView {
  std::unique_ptr<BrowserPort> port;
  wxWindow* control = nullptr;
};

using BrowserFactory = std::function<BrowserView(wxWindow* parent)>;
