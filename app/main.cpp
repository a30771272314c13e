#include <wx/app.h>
#include <wx/log.h>

#include "app/main_form.h"
#include "bidding/status_texts.h"
#include "browser/webview_port.h"
#include "build_config.h"

namespace {

class VelmoraApp : public wxApp {
 public:
  bool OnInit() override {
    // Errors reach the user through the one error box; the toolkit's own log
    // messages go to the terminal instead of boxes of their own.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    const std::string title = std::string(MarketplaceHost) + std::string(caption::kTitleSuffix);
    SetAppDisplayName(wxString::FromUTF8(title));
    auto* form = new TForm1(std::string(MarketplaceHost), MakeWebViewBrowser);
    SetTopWindow(form);
    form->Show();
    return true;
  }
};

}  // namespace

wxIMPLEMENT_APP(VelmoraApp);
