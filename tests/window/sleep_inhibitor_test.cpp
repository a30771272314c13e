// The computer kept awake through logind, against a logind of the test's own on a
// private bus standing for the system bus.

#include "app/sleep_inhibitor.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "harness/fake_logind.h"
#include "harness/scoped_environment.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kProduct = "https://pazar.example/urun.php?id=42";

// Runs the main loop's pending work until `done` holds, for at most `bound`.
bool LoopUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = 20s) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    if (!g_main_context_iteration(nullptr, FALSE)) {
      std::this_thread::sleep_for(10ms);
    }
  }
  return done();
}

class SleepInhibitorTest : public testing::Test {
 protected:
  // The test's session bus (dbus-run-session), as the system bus.
  ScopedEnvironment system_bus{"DBUS_SYSTEM_BUS_ADDRESS", std::getenv("DBUS_SESSION_BUS_ADDRESS")};
  int wakes = 0;
};

TEST_F(SleepInhibitorTest, HoldsLogindsLockUntilReleased) {
  const FakeLogind logind;
  {
    SleepInhibitor inhibitor([this] { ++wakes; });
    EXPECT_EQ(inhibitor.Hold(kProduct), std::nullopt);
    EXPECT_TRUE(inhibitor.IsHeld());
    auto asked = logind.Inhibitions();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].what, "sleep:idle");
    EXPECT_EQ(asked[0].who, "Velmora");
    EXPECT_EQ(asked[0].why, std::string("Velmora teklif veriyor: ") + kProduct);
    EXPECT_EQ(asked[0].mode, "block");
    // Held, not asked for again.
    EXPECT_EQ(inhibitor.Hold(kProduct), std::nullopt);
    EXPECT_EQ(logind.Inhibitions().size(), 1u);
    EXPECT_FALSE(logind.Inhibitions()[0].released);

    inhibitor.Release();
    EXPECT_FALSE(inhibitor.IsHeld());
    EXPECT_TRUE(LoopUntil([&] { return logind.Inhibitions()[0].released; }));

    // The next run takes it again; the inhibitor's end lets it go too.
    EXPECT_EQ(inhibitor.Hold(kProduct), std::nullopt);
    ASSERT_EQ(logind.Inhibitions().size(), 2u);
    EXPECT_FALSE(logind.Inhibitions()[1].released);
  }
  EXPECT_TRUE(LoopUntil([&] { return logind.Inhibitions()[1].released; }));
}

TEST_F(SleepInhibitorTest, AWakeFromSleepIsToldWhetherHeldOrNot) {
  const FakeLogind logind;
  const SleepInhibitor inhibitor([this] { ++wakes; });
  // Signals of one sender arrive in order: once the wake has come, the going to
  // sleep before it has been seen too.
  logind.EmitPrepareForSleep(true);
  logind.EmitPrepareForSleep(false);
  EXPECT_TRUE(LoopUntil([&] { return wakes > 0; }));
  EXPECT_EQ(wakes, 1);
  logind.EmitPrepareForSleep(false);
  EXPECT_TRUE(LoopUntil([&] { return wakes > 1; }));
  EXPECT_EQ(wakes, 2);
}

// No logind on the bus, no system bus at all, or a logind that says no: said once,
// and the run goes on without the lock.
TEST_F(SleepInhibitorTest, WithoutTheLockItSaysWhyOnce) {
  {
    SleepInhibitor inhibitor([this] { ++wakes; });
    EXPECT_EQ(inhibitor.Hold(kProduct), std::string(SleepInhibitor::kNoLogind));
    EXPECT_EQ(inhibitor.Hold(kProduct), std::nullopt);
    EXPECT_FALSE(inhibitor.IsHeld());
  }
  {
    const ScopedEnvironment no_bus("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/velmora-test-bus");
    SleepInhibitor inhibitor([this] { ++wakes; });
    EXPECT_EQ(inhibitor.Hold(kProduct), std::string(SleepInhibitor::kNoLogind));
    EXPECT_EQ(inhibitor.Hold(kProduct), std::nullopt);
  }
  const FakeLogind refusing(true);
  SleepInhibitor inhibitor([this] { ++wakes; });
  EXPECT_EQ(inhibitor.Hold(kProduct), std::string(SleepInhibitor::kRefused));
  EXPECT_EQ(inhibitor.Hold(kProduct), std::nullopt);
  EXPECT_FALSE(inhibitor.IsHeld());
  EXPECT_EQ(refusing.Inhibitions().size(), 2u);
}

}  // namespace
