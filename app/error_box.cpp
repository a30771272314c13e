/*
 * Turns a caught exception into text and shows it in a modal box, or hands the text to the sink
 * when one is set, in which case no box opens.
 */
#include "app/error_box.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "app/toolkit_text.h"
#include "core/error_text.h"

namespace {

std::function<void(const std::string&)>& Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

}  // namespace

void ShowStandardError(wxWindow* parent, const std::exception_ptr& error) {
  const std::string text = ErrorBoxText(error);
  if (Sink()) {
    Sink()(text);
    return;
  }
  wxMessageDialog box(parent, Utf8(text), wxTheApp->GetAppDisplayName(), wxOK | wxICON_ERROR);
  box.ShowModal();
}

void SetStandardErrorSink(std::function<void(const std::string& text)> sink) { Sink() = std::move(sink); }
