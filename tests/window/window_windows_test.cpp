// The main window on wxMSW, in this process over a fake browser: what only the
// window's own process can see (the fonts its controls are drawn in) and the
// cycle driven through its button and timers as on Debian.

#include <wx/msw/wrapwin.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/error_box.h"
#include "app/main_form.h"
#include "harness/event_pump.h"
#include "harness/temporary_folder.h"
#include "settings/config_paths.h"
#include "tests/bidding/fake_browser_port.h"
#include "tests/bidding/fake_pages.h"
#include "tests/window/wx_test_app.h"

namespace {

using Calls = std::vector<std::string>;

// The face a control's text is really drawn in, not only the one it asked for.
std::string FaceOf(wxWindow* control) {
  const auto window = static_cast<HWND>(control->GetHandle());
  HDC context = GetDC(window);
  // WM_GETFONT yields only the font the control asked for. Once that is selected into a device
  // context, GetTextFaceW names the face GDI matched to it, so a missing font shows up as its
  // substitute.
  HGDIOBJ old = SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(context, LF_FACESIZE, face);
  // The control owns its font, so the context gets its old one back before it is released.
  SelectObject(context, old);
  ReleaseDC(window, context);
  return wxString(face).utf8_string();
}

// Opens a real window for each test, over a fake browser whose recorded calls stand for what a
// page would have seen.
class WindowOnWindows : public testing::Test {
 protected:
  void SetUp() override {
    // A settings file of the test's own, never the user's.
    UseSettingsFile(folder.Path() + "\\Velmora.ini");
    // Set before the window is built, so that errors raised during its construction are collected
    // too.
    SetStandardErrorSink([this](const std::string& text) { errors.push_back(text); });
    form = new TForm1(kFakeHost, [this](wxWindow* parent) {
      auto port = std::make_unique<FakeBrowserPort>();
      // Ownership moves into the BrowserView on the next line; this plain pointer is only for
      // looking on, and is good while the port lives.
      browser = port.get();
      return BrowserView{std::move(port), new wxPanel(parent), {}};
    });
    form->Show();
    // Only the start is compared, since the version follows it.
    ASSERT_TRUE(PumpUntil([&] { return form->StatusText().starts_with("Hazır   ver:"); }, std::chrono::seconds(30)));
  }

  void TearDown() override {
    // Destroy() may leave the deletion to idle time. The weak reference turns null once the window
    // is really gone, which ends the wait below.
    const wxWeakRef<TForm1> watched(form);
    form->Destroy();
    EXPECT_TRUE(PumpUntil(
        [&] {
          wxTheApp->ProcessIdle();
          return !watched;
        },
        std::chrono::seconds(30)));
    // The sink captures this fixture, so it is taken away before the fixture goes, but after the
    // window that could still report to it.
    SetStandardErrorSink(nullptr);
    UseSettingsFile("");
  }

  std::string Caption() const { return form->Button1->GetLabel().utf8_string(); }
  Calls TakeCalls() { return std::exchange(browser->calls, {}); }

  TemporaryFolder folder;
  TForm1* form = nullptr;
  FakeBrowserPort* browser = nullptr;
  std::vector<std::string> errors;
};

TEST_F(WindowOnWindows, TheTopRowIsDrawnInTahomaAndThePasswordAsStars) {
  for (wxWindow* control : std::initializer_list<wxWindow*>{form->Label1, form->TxAdres, form->Label5, form->TxLimit,
                                                            form->Label4, form->TxBekle, form->Label2, form->TxUser,
                                                            form->Label3, form->TxPass, form->Button1}) {
    EXPECT_EQ(FaceOf(control), "Tahoma") << control->GetLabel().utf8_string();
  }
  EXPECT_EQ(SendMessageW(static_cast<HWND>(form->TxPass->GetHandle()), EM_GETPASSWORDCHAR, 0, 0), L'*');
}

// Walks one cycle: start, page timeout, retry, login form, stop. Elapse() is called directly, so
// the test doesn't sit out the 30 and 10 seconds named in the status.
TEST_F(WindowOnWindows, TheButtonAndTheTimersDriveTheCycle) {
  PressButton(form->Button1);
  // TakeCalls() empties the record, so each check sees just the calls made since the one before.
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kLogin});
  EXPECT_EQ(Caption(), "Durdur");
  form->PageDeadline.Elapse();
  EXPECT_EQ(TakeCalls(), Calls{"Stop"});
  EXPECT_EQ(form->StatusText(), "Sayfa açılamadı (30 saniyede yüklenmedi), 10 saniye bekleniyor");
  form->Timer1.Elapse();
  EXPECT_EQ(TakeCalls(), Calls{"Navigate " + kLogin});
  browser->Complete(kLogin, kLoginForm);
  EXPECT_EQ(TakeCalls(), (Calls{"SetValue username=", "SetValue password=", "Submit user_login_form"}));
  EXPECT_EQ(form->ArmedStep(), Step::Adres);
  // The same button now stops the run: the page is halted first, then the logout page is opened.
  PressButton(form->Button1);
  EXPECT_EQ(TakeCalls(), (Calls{"Stop", "Navigate " + kLogout}));
  EXPECT_EQ(form->StatusText(), "Hazır");
  EXPECT_EQ(Caption(), "Başlat");
  EXPECT_TRUE(errors.empty());
}

}  // namespace

// GoogleTest goes first because it removes its own flags from the arguments, which wxWidgets then
// parses.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RunAllTestsInTheEventLoop(argc, argv);
}
