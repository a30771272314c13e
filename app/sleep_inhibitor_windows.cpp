#include <windows.h>

#include "app/sleep_inhibitor.h"

namespace {

constexpr const wchar_t* kWatchClass = L"VelmoraPowerWatch";

LRESULT CALLBACK WatchPower(HWND window, UINT message, WPARAM what, LPARAM details) {
  if (message == WM_POWERBROADCAST && what == PBT_APMRESUMEAUTOMATIC) {
    if (auto* on_wake = reinterpret_cast<std::function<void()>*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
      (*on_wake)();
    }
    return TRUE;
  }
  return DefWindowProcW(window, message, what, details);
}

// Never shown. A top-level window rather than a message-only one: the system
// broadcasts the resume to top-level windows alone.
HWND MakeWatchWindow(std::function<void()>* on_wake) {
  WNDCLASSEXW kind{};
  kind.cbSize = sizeof(kind);
  kind.lpfnWndProc = WatchPower;
  kind.hInstance = GetModuleHandleW(nullptr);
  kind.lpszClassName = kWatchClass;
  // A second inhibitor in the same process finds the class there already.
  RegisterClassExW(&kind);
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, kWatchClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                kind.hInstance, nullptr);
  if (window) {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(on_wake));
  }
  return window;
}

}  // namespace

struct SleepInhibitor::System {
  HWND watch = nullptr;
  bool held = false;
};

SleepInhibitor::SleepInhibitor(std::function<void()> on_wake)
    : on_wake_(std::move(on_wake)), system_(std::make_unique<System>()) {
  system_->watch = MakeWatchWindow(&on_wake_);
}

SleepInhibitor::~SleepInhibitor() {
  Release();
  if (system_->watch) {
    DestroyWindow(system_->watch);
  }
}

// The execution state belongs to the calling thread: the main loop's, which
// holds it for the whole run.
std::optional<std::string> SleepInhibitor::Hold(std::string_view) {
  if (IsHeld()) {
    return std::nullopt;
  }
  system_->held = SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED) != 0;
  return IsHeld() ? std::nullopt : SayOnce(kWindowsRefused);
}

void SleepInhibitor::Release() {
  if (system_->held) {
    SetThreadExecutionState(ES_CONTINUOUS);
    system_->held = false;
  }
}

bool SleepInhibitor::IsHeld() const { return system_->held; }
