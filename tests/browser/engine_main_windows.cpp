// The port tests over WebView2, for a Windows machine with its runtime (Wine has
// none): the simulated marketplace is started with the Python and tools/ folder
// that VELMORA_PYTHON and VELMORA_TOOLS name, and serves the certificate that
// VELMORA_TEST_CERTIFICATE and VELMORA_TEST_KEY name, which Windows must trust.

#include <gtest/gtest.h>

#include "tests/window/wx_test_app.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RunAllTestsInTheEventLoop(argc, argv);
}
