#include "app/application.h"

#include <wx/app.h>
#include <wx/log.h>

#include <memory>

#include "app/error_box.h"
#include "app/main_form.h"
#include "app/settings/config_paths.h"
#include "app/settings_file_claim.h"
#include "app/toolkit_text.h"
#include "app/window_texts.h"
#include "core/errors.h"

TForm1* OpenMainWindow(const std::string& marketplace_host, const BrowserFactory& make_browser) {
  // Errors reach the user through the one error box; the toolkit's own log
  // messages go to the terminal rather than into boxes of their own.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxTheApp->SetAppDisplayName(Utf8(caption::WindowTitle(marketplace_host)));
  const std::string settings_file = GetSettingsFileName();
  auto claim = std::make_shared<SettingsFileClaim>(settings_file);
  if (claim->HeldElsewhere()) {
    ShowStandardError(
        nullptr,
        std::make_exception_ptr(AlreadyRunningError("Velmora already runs with the settings file " + settings_file)));
    return nullptr;
  }
  auto* form = new TForm1(marketplace_host, make_browser);
  // Held for as long as the window lives: its handlers go with it.
  form->Bind(wxEVT_DESTROY, [claim](wxWindowDestroyEvent& event) { event.Skip(); });
  wxTheApp->SetTopWindow(form);
  form->Show();
  return form;
}
