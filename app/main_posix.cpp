/*
 * Reads the command line first, so that --help or a usage error ends the program before the
 * toolkit starts; wxEntry then runs OnInit, where a null window ends it.
 */
#include <wx/app.h>

#include "app/application.h"
#include "app/command_line.h"
#include "build_config.h"
#include "core/file_size_signal.h"
#include "webkit/webview_port.h"

class VelmoraApp : public wxApp {
 public:
  bool OnInit() override { return OpenMainWindow(std::string(MarketplaceHost), MakeWebViewBrowser) != nullptr; }
};

wxIMPLEMENT_APP_NO_MAIN(VelmoraApp);

int main(int argc, char** argv) {
  if (const auto status = HandleCommandLine(argc, argv, BrowserEngineVersion())) {
    return *status;
  }
  IgnoreFileSizeSignal();
  PrepareBrowserEngine();
  return wxEntry(argc, argv);
}
