#pragma once

#include <memory>
#include <string>

#include "browser/browser_view.h"

class wxWebView;

// A browser over the toolkit's web view (WebKitGTK). Certificate errors are never
// passed over: a page whose certificate the engine does not trust fails to load.
[[nodiscard]] BrowserView MakeWebViewBrowser(wxWindow* parent);

// The web view behind a port made by MakeWebViewBrowser.
[[nodiscard]] wxWebView* WebViewOf(BrowserPort& port);
