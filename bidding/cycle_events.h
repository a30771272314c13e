#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <vector>

// The delivery rules of the cycle's events: clicks, ends of the wait, finished
// pages, field changes.
//
// - One at a time: an event runs to its end before the next starts. A page call
//   turns the event loop while it waits for the page, so events can arrive while
//   one is running; they wait their turn and then run in the order they came.
// - An event that no longer applies when its turn comes is dropped: an end of the
//   wait whose timer has been stopped since, a finished page whose loading has
//   been stopped since.
// - Errors an event does not catch are reported once the events waiting behind it
//   have run, so that a modal error box never opens while a step is half done.
// - Once closed, nothing runs any more, and the errors of the event that was
//   running when it closed are not reported.
class CycleEvents {
 public:
  using Handler = std::function<void()>;
  using StillApplies = std::function<bool()>;
  using ErrorReport = std::function<void(const std::exception_ptr& error)>;

  explicit CycleEvents(ErrorReport report) : report_(std::move(report)) {}
  CycleEvents(const CycleEvents&) = delete;
  CycleEvents& operator=(const CycleEvents&) = delete;

  // An event that runs in its turn if `still_applies` (when given) says so then.
  void Post(Handler handler, StillApplies still_applies = nullptr);

  // A finished page: dropped if loading is stopped before its turn.
  void PostPageComplete(Handler handler);

  // The browser's loading was stopped: finished pages not yet handled are dropped.
  void LoadingStopped() { ++stops_; }

  // Nothing runs from now on, and nothing waiting runs.
  void Close();

  // Runs `action` once no event is running: at once when none is, else when the
  // one running and those waiting behind it have ended and their errors have been
  // reported. It runs after Close too: the window closes through it.
  void WhenIdle(Handler action);

  // True while an event is running (possibly waiting for a page).
  [[nodiscard]] bool Running() const { return running_; }

 private:
  struct Event {
    Handler handler;
    StillApplies still_applies;
  };

  void Drain();

  ErrorReport report_;
  std::deque<Event> waiting_;
  std::vector<Handler> when_idle_;
  std::uint64_t stops_ = 0;
  bool running_ = false;
  bool closed_ = false;
};
