/*
 * Both factories forward to the WebKitGTK port, which picks the scripts' world.
 */
#include "tests/browser/engine_browser.h"
#include "webkit/webview_port.h"

BrowserView MakeEngineBrowser(wxWindow* parent) { return MakeWebViewBrowser(parent); }

BrowserView MakePageWorldEngineBrowser(wxWindow* parent) { return MakePageWorldWebViewBrowser(parent); }
