#pragma once

#include <memory>
#include <string>

#include "browser/browser_view.h"

class wxWebView;

// Settles how the browser engine draws, before anything else starts: pages are
// drawn without accelerated compositing, which this program has no use for and
// which costs the engine's web process about 40 MiB and a handful of threads.
// A choice the user made in the environment stands. Call first thing in main().
void PrepareBrowserEngine();

// A browser over the toolkit's web view (WebKitGTK). Certificate errors are never
// passed over: a page whose certificate the engine does not trust fails to load.
[[nodiscard]] BrowserView MakeWebViewBrowser(wxWindow* parent);

// The web view behind a port made by MakeWebViewBrowser.
[[nodiscard]] wxWebView* WebViewOf(BrowserPort& port);
