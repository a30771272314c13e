#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "app/error_box.h"
#include "app/main_form.h"
#include "app/version.h"
#include "bidding/status_texts.h"
#include "harness/event_pump.h"
#include "harness/scoped_environment.h"
#include "harness/temporary_folder.h"
#include "tests/bidding/fake_browser_port.h"
#include "tests/bidding/fake_pages.h"

// The main window with a settings folder of its own and the error box's texts
// collected; over a fake browser unless a test opens it over another.
class WindowTest : public testing::Test {
 protected:
  static constexpr const char* kHost = kFakeHost;

  void SetUp() override { Open(); }

  void TearDown() override {
    DestroyWindow();
    SetStandardErrorSink(nullptr);
  }

  // Destroys the window, if any, and waits until the toolkit has deleted it.
  void DestroyWindow() {
    if (form) {
      form->Destroy();
    }
    EXPECT_TRUE(WaitUntilDeleted(form));
    form = nullptr;
  }

  // Waits, with a bound, until `window` is deleted: the toolkit deletes a closed
  // or destroyed window when it is next idle.
  static bool WaitUntilDeleted(TForm1* window) {
    const wxWeakRef<TForm1> watched(window);
    return PumpUntil(
        [&] {
          wxTheApp->ProcessIdle();
          return !watched;
        },
        std::chrono::seconds(10));
  }

  // The window on kHost over a fake browser, which `browser` then points at.
  void Open() {
    Open(kHost, [this](wxWindow* parent) {
      auto port = std::make_unique<FakeBrowserPort>();
      browser = port.get();
      return BrowserView{std::move(port), new wxPanel(parent), {}};
    });
  }

  void Open(const std::string& host, const BrowserFactory& make_browser) {
    SetStandardErrorSink([this](const std::string& text) { errors.push_back(text); });
    form = new TForm1(host, make_browser);
  }

  // The status line as the window opens: ready, and this build's version.
  static std::string ReadyWithVersion() { return "Hazır   ver:" + GetVersionText(); }

  std::string SettingsFile() const { return config_folder + "/Velmora.ini"; }
  void WriteSettingsFile(const std::string& bytes) const { std::ofstream(SettingsFile(), std::ios::binary) << bytes; }
  std::string ReadSettingsFile() const { return ReadWholeFile(SettingsFile()); }

  // Puts a text into a field without a change event, as if it had always been there.
  static void Put(wxTextCtrl* field, std::string_view text) {
    field->ChangeValue(wxString::FromUTF8(text.data(), text.size()));
  }
  // Replaces a field's text as typing does, change event and all.
  static void Type(wxTextCtrl* field, std::string_view text) {
    field->SetValue(wxString::FromUTF8(text.data(), text.size()));
  }
  static std::string Text(const wxTextCtrl* field) { return TForm1::FieldText(field); }

  void ClickButton() { PressButton(form->Button1); }
  std::vector<std::string> TakeCalls() { return std::exchange(browser->calls, {}); }
  std::string Status() const { return form->StatusText(); }
  std::string Caption() const { return form->Button1->GetLabel().utf8_string(); }

  bool WaitForStatus(const std::string& status, std::chrono::milliseconds timeout) {
    return PumpUntil([&] { return Status() == status; }, timeout);
  }

  TemporaryFolder config;
  const std::string config_folder = config.Path();
  ScopedEnvironment config_home{"XDG_CONFIG_HOME", config_folder};
  // The record of runs, away from the settings.
  TemporaryFolder state;
  ScopedEnvironment state_home{"XDG_STATE_HOME", state.Path()};
  // No logind of the machine's is asked to keep it awake for a test.
  ScopedEnvironment system_bus{"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/velmora-test-system-bus"};
  TForm1* form = nullptr;
  FakeBrowserPort* browser = nullptr;
  std::vector<std::string> errors;
};
