#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include <wx/frame.h>
#include <wx/timer.h>

#include "app/sleep_inhibitor.h"
#include "app/stored_fields_io.h"
#include "app/top_row.h"
#include "app/wait_timer.h"
#include "bidding/cycle.h"
#include "bidding/cycle_events.h"
#include "bidding/cycle_window.h"
#include "bidding/run_events.h"
#include "bidding/step.h"
#include "browser/browser_view.h"
#include "core/away_watch.h"
#include "core/run_log.h"
#include "settings/password_protection.h"
#include "settings/stored_fields.h"

class wxButton;
class wxPanel;
class wxStaticText;
class wxNotificationMessage;
class wxTextCtrl;

// The main window: the input fields, the start/stop button, the browser and the
// status line, and the bidding cycle (Cycle) that works them. The status line, the
// record of runs and the notifications listen to the cycle's run events.
//
// Every cycle event (a finished page, the end of the wait, a click on the button,
// a field change) is delivered by the rules of CycleEvents: one at a time, stale
// ones dropped, uncaught errors to the standard error box.
class TForm1 : public wxFrame, private CycleWindow, private StoredFieldsWindow {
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
  // How long a step waits for its page (retry_policy::kPageDeadlineMs): a page
  // that has not finished by then is given up, and the round is tried again after
  // the wait.
  WaitTimer PageDeadline;
  // The running flag: 0 idle, 1 running.
  [[nodiscard]] int Button1Tag() const { return cycle_->Running() ? 1 : 0; }

  // Handlers. They throw; the event delivery reports what they throw.
  void FormCreate();
  // `can_close` comes in set and says whether the window may close.
  void FormCloseQuery(bool& can_close);
  // For both the wait and the limit field: applies the wait field to the timer.
  void TxBekleChange();
  // The cycle's inputs and steps, as the window's handlers.
  void Button1Click();
  void Timer1Timer() { cycle_->WaitOver(); }
  void PageDeadlineTimer() { cycle_->PageDeadlinePassed(PageDeadline.Interval()); }
  void WebBrowser1DocumentComplete() { cycle_->PageFinished(); }
  void WebBrowser1DocumentCompleteLogin() { cycle_->Login(); }
  void WebBrowser1DocumentCompleteAdres() { cycle_->Adres(); }
  void WebBrowser1DocumentCompleteTeklif() { cycle_->Teklif(); }
  void WebBrowser1DocumentCompleteOnay() { cycle_->Onay(); }
  void WebBrowser1DocumentCompleteOnaySonu() { cycle_->OnaySonu(); }

  // Once the window is on its way out, no cycle event runs any more: a step that
  // waited for a page would let the toolkit delete the window under it.
  bool Destroy() override;

  [[nodiscard]] Step ArmedStep() const { return cycle_->ArmedStep(); }
  // Tells `listener` of each run event from now on, after the window's own listeners.
  void ListenToRuns(RunListener listener) { cycle_->Listen(std::move(listener)); }
  [[nodiscard]] BrowserPort& Browser() { return *browser_; }
  [[nodiscard]] std::string StatusText() const;
  // Shows the text on the status line and writes it to the record of runs.
  void SetStatus(std::string_view text);
  // Tells the user through the desktop's notifications, when they are in another
  // window: the cycle runs for hours and may stop or fail while nobody looks.
  // Nothing before the window has been shown.
  void NotifyWhenAway(std::string_view message);

  // The text of a field as UTF-8, read now.
  [[nodiscard]] static std::string FieldText(const wxTextCtrl* field);

 private:
  void BuildLayout();
  // What the cycle does is shown on the status line, kept in the record of runs,
  // and told to a user who is away.
  void ListenToTheCycle();
  // The wait and limit fields' changes apply the wait to the timer (TxBekleChange).
  [[nodiscard]] static bool AppliesTheWait(StoredField field) {
    return field == StoredField::Wait || field == StoredField::Limit;
  }
  [[nodiscard]] wxTextCtrl* FieldOf(StoredField field) const;
  // Shows the text on the status line only.
  void ShowStatus(std::string_view text);
  void OnCloseWindow(wxCloseEvent& event);

  // The window as the cycle sees it.
  [[nodiscard]] std::string FieldText(RunField field) const override;
  void SetWaitCounting(bool counting) override { Timer1.SetEnabled(counting); }
  bool LengthenWait(std::uint64_t seconds) override;
  void SetPageDeadline(bool counting) override;
  void ShowRunning(bool running) override;
  void LoadingStopped() override { events_.LoadingStopped(); }

  // The window as its stored fields see it.
  [[nodiscard]] std::string FieldText(StoredField field) const override;
  void SetLoadedText(StoredField field, const std::string& text) override;
  void ShowPasswordNotUnsealed(UnsealFailure failure) override;

  TopRowLayout top_row_;
  std::string host_;
  std::unique_ptr<BrowserPort> browser_;
  // Why no run can start here (BrowserView::unavailable), said in the error box
  // as the window opens and at each start asked for.
  std::string browser_unavailable_;
  std::unique_ptr<Cycle> cycle_;
  wxStaticText* status_ = nullptr;
  StatusLine status_line_;
  StoredFieldsIo stored_fields_{*this};
  CycleEvents events_;
  // A close asked for while a step ran, to be carried out once it has ended.
  bool close_asked_ = false;
  std::unique_ptr<wxNotificationMessage> notification_;
  // Every status shown, for a user back after a while.
  RunLog run_log_;
  // Read at its pace, to notice that the program was away (asleep, paused): the
  // round then starts again at once.
  static constexpr std::chrono::milliseconds kAwayWatchPace{5000};
  AwayWatch away_{kAwayWatchPace, AwayWatch::Now()};
  wxTimer away_ticker_;
  // Held while a run is on; the system's word that it has woken from a sleep
  // starts the round again at once.
  SleepInhibitor inhibitor_{
      [this] { events_.Post([this] { cycle_->Resumed(away_.ReadAfterWake(AwayWatch::Now())); }); }};
};
