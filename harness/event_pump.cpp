/*
 * Keeps wxWidgets events flowing while a test waits, and hands a button its click directly. An
 * event loop must be active already.
 */
#include "harness/event_pump.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return done();
    }
    // Waits at most 10 ms, so the condition and the deadline are looked at again even when no
    // event comes.
    wxEventLoopBase::GetActive()->DispatchTimeout(10);
    wxTheApp->ProcessPendingEvents();
  }
  return true;
}

void PumpFor(std::chrono::milliseconds duration) {
  (void)PumpUntil([] { return false; }, duration);
}

void PressButton(wxButton* button) {
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->ProcessWindowEvent(click);
}
