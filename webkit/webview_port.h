#pragma once

#include <string>

#include "browser/browser_view.h"

typedef struct _WebKitWebContext WebKitWebContext;

// Settles how the browser engine draws, before anything else starts: pages are
// drawn without accelerated compositing, which this program has no use for and
// which costs the engine's web process about 40 MiB and a handful of threads.
// A choice the user made in the environment stands. Call first thing in main().
void PrepareBrowserEngine();

// The program's one browser engine context, made on first use and kept until the
// program ends: its network process, its cookies (in memory), and its cache and
// other site data (where the engine keeps a program's by default: in the user's
// cache and data folders, under the program's name). Certificate errors are never
// passed over: a page whose certificate the system does not trust fails to load.
[[nodiscard]] WebKitWebContext* ProgramWebContext();

// The web engine that runs, as its library reports itself: "WebKitGTK 2.50.6".
[[nodiscard]] std::string BrowserEngineVersion();

// A browser over a WebKit view of the program's context. Its page scripts run in
// a world of their own, apart from the page's.
[[nodiscard]] BrowserView MakeWebViewBrowser(wxWindow* parent);

// For tests only: the same browser with its page scripts in the page's own world,
// where the page's scripts can change every global and prototype, as engines
// without isolated worlds run them. The scripts must hold there too.
[[nodiscard]] BrowserView MakePageWorldWebViewBrowser(wxWindow* parent);
