// Keeping Windows awake during a run, and hearing of its resume.

#include <windows.h>

#include <gtest/gtest.h>

#include "app/sleep_inhibitor.h"

namespace {

// The calling thread's execution state, left as it was.
EXECUTION_STATE CurrentState() {
  const EXECUTION_STATE state = SetThreadExecutionState(ES_CONTINUOUS);
  SetThreadExecutionState(state);
  return state;
}

TEST(SleepInhibitor, HoldsTheSystemAwakeUntilReleased) {
  SleepInhibitor inhibitor([] {});
  EXPECT_EQ(inhibitor.Hold("https://www.velmora-pazar.com.tr/urun/4711"), std::nullopt);
  EXPECT_TRUE(inhibitor.IsHeld());
  EXPECT_EQ(CurrentState() & (ES_CONTINUOUS | ES_SYSTEM_REQUIRED), ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
  inhibitor.Release();
  EXPECT_FALSE(inhibitor.IsHeld());
  EXPECT_EQ(CurrentState() & ES_SYSTEM_REQUIRED, 0u);
}

TEST(SleepInhibitor, TellsOfAnAutomaticResumeAlone) {
  int wakes = 0;
  SleepInhibitor inhibitor([&] { ++wakes; });
  // The system broadcasts power messages to every top-level window.
  const auto broadcast = [](WPARAM event) {
    EnumWindows(
        [](HWND window, LPARAM what) -> BOOL {
          DWORD process = 0;
          GetWindowThreadProcessId(window, &process);
          if (process == GetCurrentProcessId()) {
            SendMessageW(window, WM_POWERBROADCAST, static_cast<WPARAM>(what), 0);
          }
          return TRUE;
        },
        static_cast<LPARAM>(event));
  };
  broadcast(PBT_APMSUSPEND);
  broadcast(PBT_APMPOWERSTATUSCHANGE);
  EXPECT_EQ(wakes, 0);
  broadcast(PBT_APMRESUMEAUTOMATIC);
  EXPECT_EQ(wakes, 1);
}

}  // namespace
