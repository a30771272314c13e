/*
 * Builds the WebView2 browser, turning a missing engine into an exception; the page-world factory
 * is the same as the plain one.
 */
#include <stdexcept>

#include "tests/browser/engine_browser.h"
#include "webview2/webview2_port.h"

BrowserView MakeEngineBrowser(wxWindow* parent) {
  auto view = MakeWebView2Browser(parent);
  if (!view) {
    throw std::runtime_error("no web engine: " + BrowserEngineVersion());
  }
  return std::move(*view);
}

BrowserView MakePageWorldEngineBrowser(wxWindow* parent) { return MakeEngineBrowser(parent); }
