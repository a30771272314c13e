#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wx/frame.h>
#include <wx/gdicmn.h>

#include "app/settings/password_seal.h"
#include "app/settings/stored_fields.h"
#include "app/wait_timer.h"
#include "bidding/cycle_events.h"
#include "bidding/round_trouble.h"
#include "bidding/session_watch.h"
#include "bidding/step.h"
#include "browser/browser_view.h"
#include "core/run_log.h"

class wxButton;
class wxPanel;
class wxStaticText;
class wxNotificationMessage;
class wxTextCtrl;

// The main window: the input fields, the start/stop button, the browser and the
// status line, and the handlers of the bidding cycle.
//
// Every cycle event (a finished page, the end of the wait, a click on the button,
// a field change) is delivered by the rules of CycleEvents: one at a time, stale
// ones dropped, uncaught errors to the standard error box.
class TForm1 : public wxFrame {
 public:
  // `marketplace_host` is the authority the cycle logs in to and out of.
  TForm1(std::string marketplace_host, const BrowserFactory& make_browser);
  ~TForm1() override;

  // The window's controls, under their names on the window.
  wxWindow* WebBrowser1 = nullptr;
  wxPanel* Panel1 = nullptr;
  wxStaticText* Label1 = nullptr;
  wxTextCtrl* TxAdres = nullptr;
  wxStaticText* Label5 = nullptr;
  wxTextCtrl* TxLimit = nullptr;
  wxStaticText* Label4 = nullptr;
  wxTextCtrl* TxBekle = nullptr;
  wxStaticText* Label2 = nullptr;
  wxTextCtrl* TxUser = nullptr;
  wxStaticText* Label3 = nullptr;
  wxTextCtrl* TxPass = nullptr;
  wxButton* Button1 = nullptr;
  wxPanel* Panel2 = nullptr;
  WaitTimer Timer1;
  // How long a step waits for its page (kPageLoadBound): a page that has not
  // finished by then is given up, and the round is tried again after the wait.
  WaitTimer PageDeadline;
  static constexpr std::uint32_t kPageLoadBound = 30'000;  // milliseconds
  // The running flag: 0 idle, 1 running. Only the start/stop command changes it.
  [[nodiscard]] int Button1Tag() const { return button1_tag_; }

  // Handlers. They throw; the event delivery reports what they throw.
  void FormCreate();
  // `can_close` comes in set and says whether the window may close.
  void FormCloseQuery(bool& can_close);
  // For both the wait and the limit field: applies the wait field to the timer.
  void TxBekleChange();
  void Button1Click();
  // Ends the run as the stop command does, and says why: on the status line and
  // to a user who is away.
  void StopRunWith(std::string_view reason);
  void Timer1Timer();
  void PageDeadlineTimer();
  void WebBrowser1DocumentCompleteLogin();
  void WebBrowser1DocumentCompleteAdres();
  void WebBrowser1DocumentCompleteTeklif();
  void WebBrowser1DocumentCompleteOnay();
  void WebBrowser1DocumentCompleteOnaySonu();

  // Once the window is on its way out, no cycle event runs any more: a step that
  // waited for a page would let the toolkit delete the window under it.
  bool Destroy() override;

  [[nodiscard]] Step ArmedStep() const { return armed_; }
  [[nodiscard]] BrowserPort& Browser() { return *browser_; }
  [[nodiscard]] std::string StatusText() const;
  void SetStatus(std::string_view text);
  // Writes a line to the record of runs only (every status goes there too).
  void Record(std::string_view text) { run_log_.Write(text); }
  // Tells the user through the desktop's notifications, when they are in another
  // window: the cycle runs for hours and may stop or fail while nobody looks.
  // Nothing before the window has been shown.
  void NotifyWhenAway(std::string_view message);

  // The text of a field as UTF-8, read now.
  [[nodiscard]] static std::string FieldText(const wxTextCtrl* field);

 private:
  void BuildLayout();
  void LoadSettings();
  void SaveSettings();
  // Says on the status line why the password field is empty.
  void ShowPasswordNotUnsealed(UnsealFailure failure);
  // Puts a loaded text into a field, running its change handler as typing would.
  void SetLoadedText(StoredField field, const std::string& text);
  // The wait and limit fields' changes apply the wait to the timer (TxBekleChange).
  [[nodiscard]] static bool AppliesTheWait(StoredField field) {
    return field == StoredField::Wait || field == StoredField::Limit;
  }
  [[nodiscard]] wxTextCtrl* FieldOf(StoredField field) const;
  void PlaceTopRow();
  void FitLabelsBeforeTheirFields();
  void SetLeastSize();
  // A length, size or place of the design in pixels of this screen.
  [[nodiscard]] int Scaled(int design) const;
  [[nodiscard]] wxSize Scaled(wxSize design) const;
  [[nodiscard]] wxRect Scaled(const wxRect& design) const;
  // An edit field's padding on either side of its text, in pixels.
  [[nodiscard]] int FieldPadding() const;
  void Arm(Step step);
  void RunArmedStep();
  // Ends the run as the stop command does, without a status: timer off, loading
  // stopped, nothing armed, logout, "Başlat".
  void StopRun();
  // A round that could not go on: says why, waits, and then opens the login page
  // again (`step` Login) or the product page (Teklif).
  void RetryAfterWait(Step step, std::string_view trouble);
  void TellWhenAway(const std::optional<std::string>& message);
  // Arms the login step and opens the marketplace's login page.
  void OpenLoginPage();
  // Logs in again: the marketplace no longer knows the session.
  void RenewSession();
  // Starts the page deadline anew while a step waits for its page (armed, no wait
  // counting), stops it otherwise. Run at the end of each cycle event.
  void WatchForThePage();
  // Writes a credential into the login page, once more making sure it is the
  // marketplace's https page. Throws PageError when it is not.
  void FillLoginField(std::string_view id, const std::string& text);
  void SetButtonCaption(std::string_view caption);
  // Stops the browser's loading; finished pages not yet handled no longer count.
  void StopBrowser();
  void OnCloseWindow(wxCloseEvent& event);

  // Where a control of the top row sits at 96 dpi, and which edge it keeps its
  // distance to when the window is resized.
  struct Placement {
    wxWindow* control;
    wxRect design;
    bool right_anchored;
  };

  std::vector<Placement> top_row_;
  // Pixels of this screen to a pixel of the design.
  double scale_ = 1;
  int button1_tag_ = 0;
  std::string host_;
  std::unique_ptr<BrowserPort> browser_;
  wxStaticText* status_ = nullptr;
  Step armed_ = Step::Login;
  // The end of the wait opens the login page again rather than the product page.
  bool retry_login_ = false;
  // Logging in again during a run.
  bool renewing_session_ = false;
  RoundTrouble trouble_;
  SessionWatch session_;
  // Fields whose stored text the window does not show: the load did not reach
  // them, or the stored password could not be unsealed. Saving leaves their keys as
  // the file has them, until the user types into the field.
  StoredFieldSet unread_fields_ = StoredFieldSet::All();
  CycleEvents events_;
  // A close asked for while a step ran, to be carried out once it has ended.
  bool close_asked_ = false;
  std::unique_ptr<wxNotificationMessage> notification_;
  // Every status shown, for a user back after a while.
  RunLog run_log_;
};
