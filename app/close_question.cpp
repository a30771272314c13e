#include "app/close_question.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
// The generic box needs the message box base first.
#include <wx/generic/msgdlgg.h>

#include "app/toolkit_text.h"

namespace {

std::optional<SaveAnswer>& NextAnswer() {
  static std::optional<SaveAnswer> answer;
  return answer;
}

// The toolkit's own message box, laid out by the toolkit, but centred on the
// screen: the desktop's native box is always placed over its window.
class ScreenCentredBox final : public wxGenericMessageDialog {
 public:
  using wxGenericMessageDialog::wxGenericMessageDialog;

  int ShowModal() override {
    DoCreateMsgdialog();
    CentreOnScreen();
    return wxDialog::ShowModal();
  }
};

}  // namespace

SaveAnswer AskToSaveSettings(wxWindow* parent) {
  if (NextAnswer()) {
    return *NextAnswer();
  }
  ScreenCentredBox question(parent, Utf8("Ayarları kaydetmek ister misiniz?"), wxGetTranslation("Warning"),
                            wxYES_NO | wxCANCEL | wxYES_DEFAULT | wxICON_WARNING);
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
