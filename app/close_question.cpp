#include "app/close_question.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace {

std::optional<SaveAnswer>& NextAnswer() {
  static std::optional<SaveAnswer> answer;
  return answer;
}

}  // namespace

SaveAnswer AskToSaveSettings(wxWindow* parent) {
  if (NextAnswer()) {
    return *NextAnswer();
  }
  wxMessageDialog question(parent, wxString::FromUTF8("Ayarları kaydetmek ister misiniz?"), wxGetTranslation("Warning"),
                           wxYES_NO | wxCANCEL | wxYES_DEFAULT | wxICON_WARNING | wxCENTRE);
  switch (question.ShowModal()) {
    case wxID_YES:
      return SaveAnswer::Yes;
    case wxID_NO:
      return SaveAnswer::No;
    default:
      return SaveAnswer::Cancel;
  }
}

void SetNextSaveAnswer(std::optional<SaveAnswer> answer) { NextAnswer() = answer; }
