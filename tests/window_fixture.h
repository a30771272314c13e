/*
 * Lets a test drive the main window without a real browser or the user's settings. The constructor
 * points the configuration folder at a temporary one, then SetUp() opens the window with a fake
 * port that records its calls. Tests press the button and compare the recorded calls, status and
 * caption.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/panel.h>

#include "app/error_box.h"
#include "app/main_form.h"
#include "event_pump.h"
#include "fake_browser_port.h"
#include "temporary_folder.h"

// The main window over a fake browser, with a settings folder of its own and the
// error box's texts collected.
class WindowTest : public testing::Test {
 protected:
  static constexpr const char* kHost = "pazar.example";

  // The folder members are initialised before this body runs, so the path is ready, and the window
  // opens only later, in SetUp().
  WindowTest() { setenv("XDG_CONFIG_HOME", config_folder.c_str(), 1); }

  void SetUp() override { Open(); }

  void TearDown() override {
    if (form) {
      form->Destroy();
    }
    // The toolkit deletes a destroyed window from its event loop, so the loop gets a moment to
    // run.
    PumpFor(std::chrono::milliseconds(20));
    SetStandardErrorSink(nullptr);
  }

  void Open() {
    SetStandardErrorSink([this](const std::string& text) { errors.push_back(text); });
    form = new TForm1(kHost, [this](wxWindow* parent) {
      auto port = std::make_unique<FakeBrowserPort>();
      browser = port.get();
      return BrowserView{std::move(port), new wxPanel(parent)};
    });
  }

  std::string SettingsFile() const { return config_folder + "/Velmora.ini"; }

  void WriteSettingsFile(const std::string& bytes) const { std::ofstream(SettingsFile(), std::ios::binary) << bytes; }

  std::string ReadSettingsFile() const { return ReadWholeFile(SettingsFile()); }

  void ClickButton() { PressButton(form->Button1); }

  std::vector<std::string> TakeCalls() { return std::exchange(browser->calls, {}); }
  std::string Status() const { return form->StatusText(); }
  std::string Caption() const { return form->Button1->GetLabel().utf8_string(); }

  TemporaryFolder config;
  const std::string config_folder = config.Path();
  TForm1* form = nullptr;
  FakeBrowserPort* browser = nullptr;
  std::vector<std::string> errors;
};
