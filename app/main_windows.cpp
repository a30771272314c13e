/*
 * Starts the program on Windows. main turns the command line into UTF-8 and offers it to
 * HandleCommandLine, which may end the process with a status of its own; otherwise wxEntry creates
 * VelmoraApp and calls its OnInit. OnInit opens the main window with a factory that prefers the
 * WebView2 browser and falls back to a panel that cannot load pages.
 */
#include <windows.h>

#include <shellapi.h>
#include <wx/app.h>

#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/no_browser.h"
#include "build_config.h"
#include "core/wide_text.h"
#include "webview2/webview2_port.h"

namespace {

constexpr const char* kNoRuntime =
    "Bu bilgisayarda Microsoft Edge WebView2 Runtime yok; Velmora pazar yerinin sayfalarını onunla açar. "
    "Microsoft'un sitesinden \"WebView2 Runtime\"ı (Evergreen) kurun, sonra Velmora'yı yeniden başlatın.";

// The command line as UTF-8: the C runtime's own arguments are in the ANSI code
// page, which cannot hold every file name.
std::vector<std::string> Utf8Arguments() {
  std::vector<std::string> arguments;
  int count = 0;
  // Null on failure: the loop is then skipped and the list stays empty. Otherwise it is one block
  // that LocalFree must release.
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 0; wide && i < count; ++i) {
    arguments.push_back(Utf8Text(wide[i]));
  }
  LocalFree(wide);
  return arguments;
}

class VelmoraApp : public wxApp {
 public:
  // Returning false, when no window could be opened, makes wxEntry end without running the event
  // loop.
  bool OnInit() override {
    return OpenMainWindow(std::string(MarketplaceHost), [](wxWindow* parent) {
             if (auto browser = MakeWebView2Browser(parent)) {
               return std::move(*browser);
             }
             return MakeNoBrowser(parent, kNoRuntime);
           }) != nullptr;
  }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(VelmoraApp);

int main() {
  std::vector<std::string> arguments = Utf8Arguments();
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    // These pointers lead into the strings of `arguments`, which must stay unchanged while argv is
    // in use.
    argv.push_back(argument.data());
  }
  if (const auto status = HandleCommandLine(static_cast<int>(argv.size()), argv.data(), BrowserEngineVersion())) {
    return *status;
  }
  // The toolkit reads the wide command line itself.
  return wxEntry(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOWNORMAL);
}
