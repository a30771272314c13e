#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include <functional>

// Runs the program's tests inside a wxWidgets application with an event loop;
// `started` runs once the toolkit is up, before the first test.
inline int RunAllTestsInTheEventLoop(int& argc, char** argv, const std::function<void()>& started = {}) {
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    return 1;
  }
  if (started) {
    started();
  }
  int result = 0;
  {
    wxGUIEventLoop loop;
    wxEventLoopActivator activate(&loop);
    result = RUN_ALL_TESTS();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
