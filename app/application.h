#pragma once

#include <string>

class TForm1;

// What the program does at start-up, after the toolkit is up: the application
// title (which also captions the error box), and the main window working against
// `marketplace_host` over the embedded browser, shown.
TForm1* OpenMainWindow(const std::string& marketplace_host);
