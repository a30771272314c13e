#include "app/application.h"

#include <wx/app.h>
#include <wx/log.h>

#include <exception>
#include <memory>

#include "app/error_box.h"
#include "app/main_form.h"
#include "app/toolkit_text.h"
#include "app/window_texts.h"
#include "settings/config_paths.h"
#include "settings/settings_file_claim.h"

TForm1* OpenMainWindow(const std::string& marketplace_host, const BrowserFactory& make_browser) {
  // Errors reach the user through the one error box; the toolkit's own log
  // messages go to the terminal rather than into boxes of their own.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxTheApp->SetAppDisplayName(Utf8(caption::WindowTitle(marketplace_host, OtherSettingsFile())));
  std::shared_ptr<SettingsFileClaim> claim;
  try {
    claim = std::make_shared<SettingsFileClaim>(GetSettingsFileName());
  } catch (const std::exception&) {
    ShowStandardError(nullptr, std::current_exception());
    return nullptr;
  }
  auto* form = new TForm1(marketplace_host, make_browser);
  // Held for as long as the window lives: its handlers go with it.
  form->Bind(wxEVT_DESTROY, [claim](wxWindowDestroyEvent& event) { event.Skip(); });
  wxTheApp->SetTopWindow(form);
  form->Show();
  return form;
}
