// Runs a test program's tests inside a wxWidgets application with an event loop.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/app.h>
#include <wx/log.h>

#include "core/file_size_signal.h"
#include "harness/environment.h"
#include "harness/temporary_folder.h"
#include "tests/window/wx_test_app.h"
#include "webkit/webview_port.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  IgnoreFileSizeSignal();
  PrepareBrowserEngine();
  // Keep the user's own settings file, record of runs, web engine data and keyring
  // out of reach of the tests, and each test program's apart from another's that
  // runs at the same time. Set before the toolkit first asks for these folders.
  const TemporaryFolder config;
  for (const char* folder : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
    SetEnvironment(folder, config.Path());
  }
  // A test that runs on a private session bus of its own says so.
  if (!getenv("VELMORA_TEST_PRIVATE_BUS")) {
    SetEnvironment("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
  }
  return RunAllTestsInTheEventLoop(argc, argv, [] {
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->SetAppDisplayName("test.example otomatik teklif");
  });
}
