#pragma once

#include <string>

#include "browser/browser_view.h"

class TForm1;

// What the program does at start-up, after the toolkit is up: the application
// title (which also captions the error box), and the main window working against
// `marketplace_host` over the browser `make_browser` makes, shown. Nothing, after
// the error box has said why, when another window works with the same settings
// file or the settings file cannot be claimed (SettingsFileClaim).
[[nodiscard]] TForm1* OpenMainWindow(const std::string& marketplace_host, const BrowserFactory& make_browser);
