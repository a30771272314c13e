#include "app/main_form.h"

#include <wx/button.h>
#include <wx/notifmsg.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "app/error_box.h"
#include "app/settings/config_paths.h"
#include "app/toolkit_text.h"
#include "app/version.h"
#include "app/window_texts.h"
#include "core/error_text.h"
#include "core/markup_escape.h"

namespace {

// The window as designed, in pixels at 96 dpi.
constexpr int kDesignWidth = 776;
constexpr int kDesignHeight = 436;
constexpr int kTopRowHeight = 30;
constexpr int kStatusHeight = 20;

void ShowPasswordAsStars([[maybe_unused]] wxTextCtrl* field) {
#ifdef __WXGTK__
  if (GtkWidget* widget = field->GetHandle(); widget && GTK_IS_ENTRY(widget)) {
    gtk_entry_set_invisible_char(GTK_ENTRY(widget), '*');
  }
#endif
}

}  // namespace

TForm1::TForm1(std::string marketplace_host, const BrowserFactory& make_browser)
    : wxFrame(nullptr, wxID_ANY, Utf8(caption::WindowTitle(marketplace_host, OtherSettingsFile()))),
      Timer1([this](std::uint64_t run) {
        events_.Post([this] { Timer1Timer(); }, [this, run] { return Timer1.IsStillOnRun(run); });
      }),
      PageDeadline([this](std::uint64_t run) {
        events_.Post([this] { PageDeadlineTimer(); }, [this, run] { return PageDeadline.IsStillOnRun(run); });
      }),
      host_(std::move(marketplace_host)),
      events_([this](const std::exception_ptr& error) {
        NotifyWhenAway(ErrorBoxText(error));
        ShowStandardError(this, error);
      }),
      run_log_(GetRunLogFileName(), RunLog::LocalTime, OtherSettingsFile()) {
  PageDeadline.SetInterval(kPageLoadBound);
  BuildLayout();
  BrowserView browser = make_browser(this);
  browser_ = std::move(browser.port);
  WebBrowser1 = browser.control;
  GetSizer()->Insert(1, WebBrowser1, wxSizerFlags(1).Expand());
  // Within the window the browser comes first in the tab order.
  WebBrowser1->MoveBeforeInTabOrder(Panel1);

  browser_->SetOnDocumentComplete([this](const std::string&) { events_.PostPageComplete([this] { RunArmedStep(); }); });
  Button1->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { events_.Post([this] { Button1Click(); }); });
  // A change event means the user typed (the load puts its texts in without one):
  // the field's text is then the one to save. The wait and limit fields also apply
  // the wait to the timer.
  for (const StoredFieldInfo& info : kStoredFields) {
    FieldOf(info.field)->Bind(wxEVT_TEXT, [this, field = info.field](wxCommandEvent&) {
      unread_fields_.Remove(field);
      if (AppliesTheWait(field)) {
        events_.Post([this] { TxBekleChange(); });
      }
    });
  }
  Bind(wxEVT_CLOSE_WINDOW, &TForm1::OnCloseWindow, this);

  SetClientSize(FromDIP(wxSize(kDesignWidth, kDesignHeight)));
  Layout();
  events_.Post([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::BuildLayout() {
  SetFont(wxFontInfo(8).FaceName("Tahoma"));
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));

  Panel1 = new wxPanel(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(kDesignWidth, kTopRowHeight)),
                       wxBORDER_NONE | wxTAB_TRAVERSAL);
  Panel2 = new wxPanel(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(kDesignWidth, kStatusHeight)), wxBORDER_NONE);

  // Created in the order of the top row's tab order: address, button, user name,
  // password, wait, limit.
  const auto label = [this](std::string_view text) { return new wxStaticText(Panel1, wxID_ANY, Utf8(text)); };
  const auto edit = [this](StoredField field, long style = 0) {
    return new wxTextCtrl(Panel1, wxID_ANY, Utf8(InfoOf(field).default_text), wxDefaultPosition, wxDefaultSize, style);
  };
  Label1 = label("Ürün Adresi");
  TxAdres = edit(StoredField::Address);
  Button1 = new wxButton(Panel1, wxID_ANY, Utf8(caption::kStart));
  Label2 = label("Kullanıcı");
  TxUser = edit(StoredField::User);
  Label3 = label("Şifre");
  TxPass = edit(StoredField::Password, wxTE_PASSWORD);
  ShowPasswordAsStars(TxPass);
  Label4 = label("Bekle");
  TxBekle = edit(StoredField::Wait);
  Label5 = label("Limit");
  TxLimit = edit(StoredField::Limit);

  top_row_ = {
      {Label1, {8, 9, 56, 13}, false},   {TxAdres, {70, 5, 245, 21}, false}, {Label5, {321, 9, 21, 13}, true},
      {TxLimit, {349, 5, 45, 21}, true}, {Label4, {400, 9, 28, 13}, true},   {TxBekle, {428, 5, 29, 21}, true},
      {Label2, {460, 9, 37, 13}, true},  {TxUser, {500, 6, 76, 21}, true},   {Label3, {587, 9, 22, 13}, true},
      {TxPass, {613, 4, 76, 21}, true},  {Button1, {699, 2, 75, 25}, true},
  };
  FitLabelsBeforeTheirFields();
  Panel1->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    PlaceTopRow();
    event.Skip();
  });

  status_ = new wxStaticText(Panel2, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                             wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  auto* status_sizer = new wxBoxSizer(wxVERTICAL);
  status_sizer->AddStretchSpacer();
  status_sizer->Add(status_, wxSizerFlags().Expand());
  status_sizer->AddStretchSpacer();
  Panel2->SetSizer(status_sizer);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(Panel1, wxSizerFlags().Expand());
  sizer->Add(Panel2, wxSizerFlags().Expand());
  SetSizer(sizer);
}

void TForm1::FitLabelsBeforeTheirFields() {
  // Each label stands right before its field. The desktop's font may be wider than
  // the one the row was drawn for: a label that would run under its field gets a
  // smaller size of the same font, the largest at which it fits.
  constexpr int kGap = 2;
  constexpr double kSmallestPoints = 6;
  for (std::size_t i = 0; i + 1 < top_row_.size(); ++i) {
    wxWindow* label = top_row_[i].control;
    if (!dynamic_cast<wxStaticText*>(label)) {
      continue;
    }
    const int room = FromDIP(top_row_[i + 1].design.GetLeft() - top_row_[i].design.GetLeft() - kGap);
    wxFont font = label->GetFont();
    while (label->GetTextExtent(label->GetLabel()).GetWidth() > room &&
           font.GetFractionalPointSize() - 0.5 >= kSmallestPoints) {
      font.SetFractionalPointSize(font.GetFractionalPointSize() - 0.5);
      label->SetFont(font);
    }
  }
}

void TForm1::PlaceTopRow() {
  const int width = Panel1->GetClientSize().GetWidth();
  for (const Placement& place : top_row_) {
    wxRect rect(FromDIP(place.design.GetPosition()), FromDIP(place.design.GetSize()));
    if (place.right_anchored) {
      rect.x = width - (FromDIP(kDesignWidth) - rect.x);
    }
    if (dynamic_cast<wxStaticText*>(place.control)) {
      // Labels fit their text, which the desktop's font may make wider than designed.
      rect.SetSize(place.control->GetBestSize());
    }
    place.control->SetSize(rect);
  }
}

void TForm1::FormCreate() {
  SetStatus(std::string(opening_status::kReadyVersion) + GetVersionText());
  LoadSettings();
}

std::string TForm1::StatusText() const { return status_->GetLabel().utf8_string(); }

void TForm1::SetStatus(std::string_view text) {
  run_log_.Write(text);
  status_->SetLabel(Utf8(text));
  Panel2->Layout();
}

void TForm1::NotifyWhenAway(std::string_view message) {
  // Before the window is first shown (a load error at start-up) the user is not
  // away: the error box is the first thing they see.
  if (!IsShown() || IsActive()) {
    return;
  }
  // Notification services may read a body as markup; a page's text is no markup of ours.
  notification_ = std::make_unique<wxNotificationMessage>(GetTitle(), Utf8(EscapeMarkup(message)), this);
  notification_->Show();
}

void TForm1::SetButtonCaption(std::string_view text) { Button1->SetLabel(Utf8(text)); }

std::string TForm1::FieldText(const wxTextCtrl* field) { return field->GetValue().utf8_string(); }

bool TForm1::Destroy() {
  events_.Close();
  Timer1.SetEnabled(false);
  PageDeadline.SetEnabled(false);
  return wxFrame::Destroy();
}

void TForm1::StopBrowser() {
  browser_->Stop();
  events_.LoadingStopped();
}

void TForm1::OnCloseWindow(wxCloseEvent& event) {
  if (events_.Running()) {
    if (event.CanVeto()) {
      // A step waits for a page: the question comes once the step has ended.
      event.Veto();
      if (!close_asked_) {
        close_asked_ = true;
        events_.WhenIdle([this] {
          close_asked_ = false;
          Close();
        });
      }
      return;
    }
    // The window must go: the step ends at its page call, touching no page any
    // more, and the close goes on once the step has let go of the window.
    events_.Close();
    browser_->Abandon();
    events_.WhenIdle([this] { Close(true); });
    return;
  }
  bool can_close = true;
  try {
    FormCloseQuery(can_close);
  } catch (...) {
    ShowStandardError(this, std::current_exception());
    can_close = false;
  }
  if (!can_close && event.CanVeto()) {
    event.Veto();
    return;
  }
  Destroy();
}
