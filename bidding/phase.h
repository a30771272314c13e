#pragma once

#include "bidding/step.h"

// Where a run is. Each phase but Idle waits for one thing: a page (the page
// deadline counts) or the end of the wait (the wait counts).
//
//   Idle ─start→ LoginPage → LoggingIn → ProductPage → Confirmation → AfterConfirmation → Waiting
//   Waiting, WaitingForBidControl ─wait over→ ProductPage;  WaitingToLogIn ─wait over→ LoginPage
//   a trouble → WaitingToLogIn or Waiting (kRetryAfterTrouble);  no bid control → WaitingForBidControl
//   a session the marketplace ended → LoginPage;  stop, the limit, refused credentials → Idle
//
// A trouble is a page that did not open or came too late, a login form that
// cannot be used, a price that cannot be judged, another page than the product's,
// a bid not confirmed: the cycle says why and waits.
enum class Phase {
  Idle,                  // no run (also as the window opens): finished pages are passed over
  LoginPage,             // the login page is asked for: fill in the credentials, submit
  LoggingIn,             // the credentials went: the page after the login comes
  ProductPage,           // the product page is asked for: judge the price, press the bid control
  Confirmation,          // the bid control was pressed: the confirmation page comes
  AfterConfirmation,     // the confirmation was pressed: the page after it comes
  Waiting,               // the wait counts, then the product page opens again
  WaitingToLogIn,        // the wait counts, then the login page opens again
  WaitingForBidControl,  // the wait counts, then the product page is read again; a
                         // page that finishes meanwhile is read at once
};

// The handler a page that finishes in the phase goes to (Step::None: none).
[[nodiscard]] Step StepOf(Phase phase);
