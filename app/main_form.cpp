/*
 * Builds the bidding window and joins its controls, timers and browser to the cycle. Clicks, timer
 * expiries, finished pages and edits of the wait or limit are posted to events_, which runs the
 * handlers and passes what they throw to the error box. The handlers call the cycle, which acts
 * back on the window through the CycleWindow overrides and tells its listeners of run events. The
 * browser has to exist before the cycle is made, and the window is destroyed only when no event is
 * running.
 */
#include "app/main_form.h"

#include <string>
#include <variant>

#include <wx/button.h>
#include <wx/notifmsg.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/close_question.h"
#include "app/desktop_metrics.h"
#include "app/error_box.h"
#include "app/toolkit_text.h"
#include "app/version.h"
#include "app/window_font.h"
#include "app/window_texts.h"
#include "core/error_text.h"
#include "core/errors.h"
#include "settings/config_paths.h"
#include "settings/integer.h"
#include "settings/wait_interval.h"

TForm1::TForm1(std::string marketplace_host, const BrowserFactory& make_browser)
    : wxFrame(nullptr, wxID_ANY, Utf8(caption::WindowTitle(marketplace_host, OtherSettingsFile()))),
      Timer1([this](std::uint64_t run) {
        // The second function tells events_ whether the timer is still on the run that expired, so
        // an expiry overtaken by a stop or restart can be recognised as stale.
        events_.Post([this] { Timer1Timer(); }, [this, run] { return Timer1.IsStillOnRun(run); });
      }),
      PageDeadline([this](std::uint64_t run) {
        events_.Post([this] { PageDeadlineTimer(); }, [this, run] { return PageDeadline.IsStillOnRun(run); });
      }),
      host_(std::move(marketplace_host)),
      events_([this](const std::exception_ptr& error) {
        // The notification goes first because the box is modal: the next call returns only when
        // the box is dismissed, too late for a user in another window.
        NotifyWhenAway(ErrorBoxText(error));
        ShowStandardError(this, error);
      }),
      run_log_(GetRunLogFileName(), RunLog::LocalTime, OtherSettingsFile()) {
  PageDeadline.SetInterval(retry_policy::kPageDeadlineMs);
  BuildLayout();
  BrowserView browser = make_browser(this);
  browser_ = std::move(browser.port);
  browser_unavailable_ = std::move(browser.unavailable);
  WebBrowser1 = browser.control;
  // Index 1 puts the browser between Panel1 and Panel2, which BuildLayout has already added;
  // proportion 1 gives it the height the panels leave.
  GetSizer()->Insert(1, WebBrowser1, wxSizerFlags(1).Expand());
  // Within the window the browser comes first in the tab order.
  WebBrowser1->MoveBeforeInTabOrder(Panel1);

  // CycleWindow is a private base, so the conversion has to be made here, inside the class;
  // make_unique could not make it.
  cycle_ = std::make_unique<Cycle>(host_, *browser_, static_cast<CycleWindow&>(*this));
  ListenToTheCycle();

  browser_->SetOnDocumentComplete(
      [this](const std::string&) { events_.PostPageComplete([this] { WebBrowser1DocumentComplete(); }); });
  Button1->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { events_.Post([this] { Button1Click(); }); });
  // A change event means the user typed (the load puts its texts in without one):
  // the field's text is then the one to save. The wait and limit fields also apply
  // the wait to the timer.
  for (const StoredFieldInfo& info : kStoredFields) {
    // The field is marked as typed at once, even while a step runs; only the change to the timer
    // goes through events_.
    FieldOf(info.field)->Bind(wxEVT_TEXT, [this, field = info.field](wxCommandEvent&) {
      stored_fields_.Typed(field);
      if (AppliesTheWait(field)) {
        events_.Post([this] { TxBekleChange(); });
      }
    });
  }
  Bind(wxEVT_CLOSE_WINDOW, &TForm1::OnCloseWindow, this);
  away_ticker_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (const auto away = away_.Read(AwayWatch::Now())) {
      events_.Post([this, seconds = *away] { cycle_->Resumed(seconds); });
    }
  });
  away_ticker_.Start(static_cast<int>(kAwayWatchPace.count()));

  SetClientSize(top_row_.WindowSize());
  SetMinClientSize(top_row_.LeastWindowSize());
  Layout();
  // Runs at once, as no event is running yet, so the fields are loaded before the constructor
  // returns. A failed load is reported by events_ and does not stop the window from being built.
  events_.Post([this] { FormCreate(); });
  // Said once the window is up, from the event loop (events run at once when
  // none is running), and again when a run is asked for (Button1Click).
  if (!browser_unavailable_.empty()) {
    CallAfter([this] { events_.Post([this] { throw SetupError(browser_unavailable_); }); });
  }
}

// Defined here, where wxNotificationMessage is complete: the header only declares it, and the
// unique_ptr needs the full type to delete it.
TForm1::~TForm1() = default;

void TForm1::ListenToTheCycle() {
  cycle_->Listen([this](const RunEvent& event) {
    if (const auto line = status_line_.After(event)) {
      // ShowStatus rather than SetStatus: the next listener writes the record's line for the
      // event, and SetStatus would add a second one.
      ShowStatus(*line);
    }
  });
  cycle_->Listen([this](const RunEvent& event) {
    if (const auto line = RecordLineOf(event)) {
      run_log_.Write(*line);
    }
  });
  cycle_->Listen([this](const RunEvent& event) {
    if (const auto notice = NoticeOf(event)) {
      NotifyWhenAway(*notice);
    }
  });
  // The computer stays awake while a run is on.
  cycle_->Listen([this](const RunEvent& event) {
    if (std::holds_alternative<run_event::Started>(event)) {
      // A value here is the reason the hold failed. The run goes on regardless, with the reason on
      // the status line and in the record.
      if (const auto why_not = inhibitor_.Hold(FieldText(TxAdres))) {
        SetStatus(*why_not);
        status_line_.Hold();
      }
    } else if (std::holds_alternative<run_event::Stopped>(event)) {
      inhibitor_.Release();
    }
  });
}

void TForm1::BuildLayout() {
  SetFont(WindowFont());
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));

  Panel1 = new wxPanel(this, wxID_ANY, wxDefaultPosition, top_row_.RowSize(), wxBORDER_NONE | wxTAB_TRAVERSAL);
  Panel2 = new wxPanel(this, wxID_ANY, wxDefaultPosition, top_row_.StatusLineSize(), wxBORDER_NONE);

  // Created in the order of the top row's tab order: address, button, user name,
  // password, wait, limit.
  const auto label = [this](std::string_view text) { return new wxStaticText(Panel1, wxID_ANY, Utf8(text)); };
  const auto edit = [this](StoredField field, long style = 0) {
    // The default text goes in at creation, before the constructor binds wxEVT_TEXT, so it does
    // not count as typed.
    auto* control =
        new wxTextCtrl(Panel1, wxID_ANY, Utf8(InfoOf(field).default_text), wxDefaultPosition, wxDefaultSize, style);
    top_row_.FrameLikeTheDesign(control);
    return control;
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

  top_row_.Arrange(Panel1, {.address_label = Label1,
                            .address = TxAdres,
                            .limit_label = Label5,
                            .limit = TxLimit,
                            .wait_label = Label4,
                            .wait = TxBekle,
                            .user_label = Label2,
                            .user = TxUser,
                            .password_label = Label3,
                            .password = TxPass,
                            .button = Button1});

  // Without autoresize the label keeps the width the sizer gives it, so the text is centred in the
  // panel; the equal spacers above and below centre it vertically.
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

void TForm1::Button1Click() {
  // Only a start is refused: while a run is on, the click must still reach the cycle to stop it.
  if (!cycle_->Running() && !browser_unavailable_.empty()) {
    throw SetupError(browser_unavailable_);
  }
  cycle_->StartOrStop();
}

void TForm1::FormCreate() {
  // Set before the load, because ShowPasswordNotUnsealed appends its note to the text already
  // shown; set afterwards, this line would wipe the note out.
  SetStatus(std::string(opening_status::kReadyVersion) + GetVersionText());
  // For a loaded wait equal to the default text, SetLoadedText returns before it touches the
  // timer; the interval set below covers that case.
  stored_fields_.Load(GetSettingsFileName());
  // Unlike typing, the load applies a wait of 0 or less too.
  Timer1.SetInterval(IntervalFromSeconds(ParseInteger(FieldText(TxBekle))));
}

void TForm1::FormCloseQuery(bool& can_close) {
  switch (AskToSaveSettings(this)) {
    case SaveAnswer::Yes:
      // Set before the save on purpose of order: when Save throws, OnCloseWindow catches it and
      // puts the flag back to false, so an ordinary close is refused and the unsaved fields stay
      // open.
      can_close = true;
      stored_fields_.Save(GetSettingsFileName());
      break;
    case SaveAnswer::No:
      can_close = true;
      break;
    case SaveAnswer::Cancel:
      can_close = false;
      break;
  }
}

// Runs on edits in progress, so typing 30 can apply 3 seconds and then 30. Text that trims to
// nothing, zero or a negative number leaves the timer's interval as it was.
void TForm1::TxBekleChange() {
  const std::string wait = FieldText(TxBekle);
  const std::string_view text = TrimLowCharacters(wait);
  if (text.empty()) {
    return;
  }
  if (const std::int32_t seconds = ParseInteger(text); seconds > 0) {
    Timer1.SetInterval(IntervalFromSeconds(seconds));
  }
}

std::string TForm1::StatusText() const { return status_->GetLabel().utf8_string(); }

void TForm1::SetStatus(std::string_view text) {
  run_log_.Write(text);
  ShowStatus(text);
}

void TForm1::ShowStatus(std::string_view text) {
  status_->SetLabel(Utf8(text));
  // The label does not resize itself, so a text of another height needs the panel laid out again.
  Panel2->Layout();
}

void TForm1::NotifyWhenAway(std::string_view message) {
  // Before the window is first shown (a load error at start-up) the user is not
  // away: the error box is the first thing they see.
  if (!IsShown() || IsActive()) {
    return;
  }
  // Assigning the member deletes the previous notification object, so at most one is held at a
  // time.
  notification_ = std::make_unique<wxNotificationMessage>(GetTitle(), Utf8(NotificationBody(message)), this);
  notification_->Show();
}

void TForm1::ShowRunning(bool running) { Button1->SetLabel(Utf8(running ? caption::kStop : caption::kStart)); }

bool TForm1::LengthenWait(std::uint64_t seconds) {
  // At most the cycle's longest wait for a site: within the timer's range.
  const std::uint64_t milliseconds = seconds * 1000;
  // Only a longer wait is taken: with an interval of 30000 ms, 20 seconds gives 20000 and false,
  // while 60 gives 60000 and is counted once. The largest that fits 32 bits is 4294967 seconds.
  if (milliseconds <= Timer1.Interval() || milliseconds > UINT32_MAX) {
    return false;
  }
  Timer1.CountOnce(static_cast<std::uint32_t>(milliseconds));
  return true;
}

void TForm1::SetPageDeadline(bool counting) {
  // Counted anew from now.
  PageDeadline.SetEnabled(false);
  PageDeadline.SetEnabled(counting);
}

std::string TForm1::FieldText(const wxTextCtrl* field) { return field->GetValue().utf8_string(); }

std::string TForm1::FieldText(RunField field) const {
  switch (field) {
    case RunField::Address:
      return FieldText(TxAdres);
    case RunField::Limit:
      return FieldText(TxLimit);
    case RunField::Wait:
      return FieldText(TxBekle);
    case RunField::User:
      return FieldText(TxUser);
    case RunField::Password:
      return FieldText(TxPass);
  }
  return {};
}

wxTextCtrl* TForm1::FieldOf(StoredField field) const {
  switch (field) {
    case StoredField::Wait:
      return TxBekle;
    case StoredField::Address:
      return TxAdres;
    case StoredField::Limit:
      return TxLimit;
    case StoredField::User:
      return TxUser;
    case StoredField::Password:
      return TxPass;
  }
  return nullptr;
}

std::string TForm1::FieldText(StoredField field) const { return FieldText(FieldOf(field)); }

void TForm1::SetLoadedText(StoredField field, const std::string& text) {
  const wxString value = Utf8(text);
  if (FieldOf(field)->GetValue() == value) {
    return;
  }
  // ChangeValue sends no wxEVT_TEXT, so the loaded text is not marked as typed, and the wait has
  // to be applied by the direct call below.
  FieldOf(field)->ChangeValue(value);
  if (AppliesTheWait(field)) {
    TxBekleChange();
  }
}

void TForm1::ShowPasswordNotUnsealed(UnsealFailure failure) {
  std::string_view why;
  switch (failure) {
    case UnsealFailure::NoKey:
      why = opening_status::kPasswordNoKey;
      break;
    case UnsealFailure::OtherKey:
      why = opening_status::kPasswordOtherKey;
      break;
    case UnsealFailure::Damaged:
      why = opening_status::kPasswordDamaged;
      break;
  }
  // Adds to the line instead of replacing it, so the version stays readable; the joined text goes
  // to the record as well.
  SetStatus(StatusText() + std::string(opening_status::kNoteSeparator) + std::string(why));
}

bool TForm1::Destroy() {
  // Closed before anything else, so that nothing arriving during the teardown starts a cycle
  // event. wxFrame::Destroy normally only queues the window for deletion, and the timers would
  // otherwise keep ticking until then.
  events_.Close();
  away_ticker_.Stop();
  Timer1.SetEnabled(false);
  PageDeadline.SetEnabled(false);
  return wxFrame::Destroy();
}

// A close that comes while an event runs is put off through WhenIdle, which closes again and so
// enters this handler from the top; the question is asked on that later pass.
void TForm1::OnCloseWindow(wxCloseEvent& event) {
  if (events_.Running()) {
    if (event.CanVeto()) {
      // A step waits for a page: the question comes once the step has ended.
      event.Veto();
      // Further attempts during the same step are vetoed without queueing another close, so the
      // user is asked once.
      if (!close_asked_) {
        close_asked_ = true;
        events_.WhenIdle([this] {
          // Cleared before Close, which comes back into this handler: after a Cancel, a later
          // attempt must be able to queue again.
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
  // This handler is bound directly and not run by events_, so what FormCloseQuery throws has to be
  // caught and shown here.
  try {
    FormCloseQuery(can_close);
  } catch (...) {
    ShowStandardError(this, std::current_exception());
    can_close = false;
  }
  // A forced close cannot be vetoed and goes on to Destroy even after Cancel or a failed save.
  if (!can_close && event.CanVeto()) {
    event.Veto();
    return;
  }
  Destroy();
}
