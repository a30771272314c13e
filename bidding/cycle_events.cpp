/*
 * Runs posted handlers one after another from a single queue. Post starts Drain when nothing is
 * running; a Post made by a running handler only adds to the queue that this same loop is
 * emptying.
 */
#include "bidding/cycle_events.h"

#include <utility>
#include <vector>

void CycleEvents::Post(Handler handler, StillApplies still_applies) {
  if (closed_) {
    return;
  }
  waiting_.push_back({std::move(handler), std::move(still_applies)});
  if (!running_) {
    Drain();
  }
}

void CycleEvents::PostPageComplete(Handler handler) {
  // The count of stops is copied at posting and compared at the event's turn: posted at 2, the
  // event is dropped once LoadingStopped has made it 3.
  Post(std::move(handler), [this, stops = stops_] { return stops_ == stops; });
}

void CycleEvents::Close() {
  closed_ = true;
  waiting_.clear();
}

void CycleEvents::WhenIdle(Handler action) {
  if (running_) {
    when_idle_.push_back(std::move(action));
  } else {
    action();
  }
}

void CycleEvents::Drain() {
  running_ = true;
  std::vector<std::exception_ptr> errors;
  while (!waiting_.empty() && !closed_) {
    // Taken out before the call, because the handler may post, or call Close, which clears the
    // queue.
    const Event next = std::move(waiting_.front());
    waiting_.pop_front();
    if (next.still_applies && !next.still_applies()) {
      continue;
    }
    try {
      next.handler();
    } catch (...) {
      errors.push_back(std::current_exception());
    }
  }
  // Cleared before the reports and idle actions, so that a Post made by one of them drains at
  // once.
  running_ = false;
  // The report may open a modal box: events arriving meanwhile run as usual, and
  // their own ends do not take these actions.
  const std::vector<Handler> when_idle = std::exchange(when_idle_, {});
  if (!closed_) {
    for (const auto& error : errors) {
      report_(error);
    }
  }
  for (const Handler& action : when_idle) {
    action();
  }
}
