#include "app/application.h"

#include <wx/app.h>
#include <wx/log.h>

#include "app/main_form.h"
#include "bidding/status_texts.h"
#include "browser/webview_port.h"

TForm1* OpenMainWindow(const std::string& marketplace_host) {
  // Errors reach the user through the one error box; the toolkit's own log
  // messages go to the terminal rather than into boxes of their own.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxTheApp->SetAppDisplayName(wxString::FromUTF8(marketplace_host + std::string(caption::kTitleSuffix)));
  auto* form = new TForm1(marketplace_host, MakeWebViewBrowser);
  wxTheApp->SetTopWindow(form);
  form->Show();
  return form;
}
