/*
 * Checks the order in which CycleEvents delivers what is posted to it, what it drops and when it
 * reports errors. Posting from inside a running event stands for input that arrives while a step
 * waits for a page. Events and error reports write to the same log, so one comparison covers both
 * content and order.
 */
#include "bidding/cycle_events.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The delivery rules, with events that write down when they run and what they
// see; errors are written down as reported.
class Delivery : public testing::Test {
 protected:
  CycleEvents events{[this](const std::exception_ptr& error) {
    try {
      // Rethrowing is the way to reach the text of an error held in an exception_ptr.
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      log.push_back(std::string("report ") + e.what());
    }
  }};
  std::vector<std::string> log;
};

TEST_F(Delivery, AnEventArrivingWhileOneRunsWaitsItsTurn) {
  events.Post([&] {
    log.push_back("first starts");
    // As a page call does: the event loop turns and delivers the next event.
    events.Post([&] { log.push_back("second"); });
    log.push_back("first ends");
  });
  EXPECT_EQ(log, (std::vector<std::string>{"first starts", "first ends", "second"}));
  // The outer Post has delivered the waiting event too before it returns.
  EXPECT_FALSE(events.Running());
}

TEST_F(Delivery, AnEventThatNoLongerAppliesIsDropped) {
  bool timer_on = true;
  events.Post([&] {
    // The condition is asked when the event's turn comes, not when it is posted: timer_on is true
    // here, but false by then.
    events.Post([&] { log.push_back("end of wait"); }, [&] { return timer_on; });
    events.PostPageComplete([&] { log.push_back("page"); });
    timer_on = false;
    // Drops the page completion still waiting, but not one posted later, as the end of the test
    // shows.
    events.LoadingStopped();
  });
  EXPECT_TRUE(log.empty());
  events.PostPageComplete([&] { log.push_back("later page"); });
  EXPECT_EQ(log, std::vector<std::string>{"later page"});
}

TEST_F(Delivery, ErrorsAreReportedOnceTheWaitingEventsHaveRun) {
  events.Post([&] {
    events.Post([&] { log.push_back("waiting one"); });
    // The throw does not cost the waiting event its turn; the report comes after it.
    throw std::runtime_error("step failed");
  });
  EXPECT_EQ(log, (std::vector<std::string>{"waiting one", "report step failed"}));
}

TEST_F(Delivery, WhenIdleRunsAfterTheRunningEventAndItsReports) {
  // With nothing running, the call runs its function at once.
  events.WhenIdle([&] { log.push_back("idle at once"); });
  events.Post([&] {
    events.WhenIdle([&] { log.push_back("idle after"); });
    throw std::runtime_error("step failed");
  });
  EXPECT_EQ(log, (std::vector<std::string>{"idle at once", "report step failed", "idle after"}));
}

TEST_F(Delivery, OnceClosedNothingRunsOrIsReportedButWhenIdleStillDoes) {
  events.Post([&] {
    events.Post([&] { log.push_back("waiting one"); });
    events.WhenIdle([&] { log.push_back("idle"); });
    // From here the waiting event is dropped and the throw below goes unreported; only the
    // WhenIdle function still runs.
    events.Close();
    throw std::runtime_error("ended by the close");
  });
  events.Post([&] { log.push_back("after the close"); });
  EXPECT_EQ(log, std::vector<std::string>{"idle"});
}

}  // namespace
