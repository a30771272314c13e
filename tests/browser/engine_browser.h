#pragma once

#include "browser/browser_view.h"

// The system's web engine behind the port tests (webview_port_test.cpp and the
// hostile pages'): WebKitGTK on Debian, WebView2 on Windows. Throws when there
// is none.
[[nodiscard]] BrowserView MakeEngineBrowser(wxWindow* parent);

// The same, with the page scripts in the page's own world, where a page's own
// scripts reach what they call: WebKitGTK's test mode, and WebView2's only way.
[[nodiscard]] BrowserView MakePageWorldEngineBrowser(wxWindow* parent);
