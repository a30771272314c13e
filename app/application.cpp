#include "app/application.h"

#include <wx/app.h>
#include <wx/log.h>

#include "app/main_form.h"
#include "bidding/status_texts.h"

TForm1* OpenMainWindow(const std::string& marketplace_host, const BrowserFactory& make_browser) {
  // Errors reach the user through the one error box; the toolkit's own log
  // messages go to the terminal rather than into boxes of their own.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxTheApp->SetAppDisplayName(wxString::FromUTF8(caption::WindowTitle(marketplace_host)));
  auto* form = new TForm1(marketplace_host, make_browser);
  wxTheApp->SetTopWindow(form);
  form->Show();
  return form;
}
