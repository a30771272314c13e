#pragma once

#include <optional>
#include <string>

#include "browser/browser_view.h"

// The web engine that runs, as it reports itself: "Microsoft Edge WebView2
// 120.0.2210.91"; "no WebView2 runtime" on a computer without one.
[[nodiscard]] std::string BrowserEngineVersion();

// A browser over a WebView2 control, its data (cookies, cache) in
// %LOCALAPPDATA%\Velmora\WebView2; nothing when this computer has no WebView2
// runtime or the program's folder no WebView2Loader.dll. Certificate errors are
// never passed over, and no password or form entry is saved.
[[nodiscard]] std::optional<BrowserView> MakeWebView2Browser(wxWindow* parent);
