/*
 * Drives the main window through the WindowTest fixture and checks its opening state, its layout
 * and the range of its wait timer. The fixture has already opened a window on the default settings
 * file when a test body starts, so a test that needs another file must destroy that window, switch
 * the file and open a new one. Page results come from the fixture's browser, which a test tells to
 * fail or complete. Changes that arrive through the event loop are awaited by pumping it until the
 * expected state shows or a time limit passes.
 */
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/close_question.h"
#include "settings/config_paths.h"
#include "tests/window/window_fixture.h"

namespace {

using MainForm = WindowTest;

TEST_F(MainForm, OpensAsDesigned) {
  EXPECT_EQ(form->GetTitle().utf8_string(), "pazar.example otomatik teklif");
  EXPECT_EQ(form->GetClientSize(), wxSize(776, 436));
  EXPECT_EQ(Status(), ReadyWithVersion());
  EXPECT_EQ(Caption(), "Başlat");
  EXPECT_EQ(form->Button1Tag(), 0);
  EXPECT_EQ(form->ArmedStep(), Step::None);
  EXPECT_FALSE(form->Timer1.IsEnabled());
  // The timer counts in milliseconds, so the 10 in the wait field gives 10000.
  EXPECT_EQ(form->Timer1.Interval(), 10000u);

  EXPECT_EQ(form->TxAdres->GetValue(), "http://");
  EXPECT_EQ(form->TxLimit->GetValue(), "0");
  EXPECT_EQ(form->TxBekle->GetValue(), "10");
  EXPECT_EQ(form->TxUser->GetValue(), "");
  EXPECT_TRUE(form->TxPass->HasFlag(wxTE_PASSWORD));
  EXPECT_EQ(form->Label1->GetLabel().utf8_string(), "Ürün Adresi");
  EXPECT_EQ(form->Label2->GetLabel().utf8_string(), "Kullanıcı");
  EXPECT_EQ(form->Label3->GetLabel().utf8_string(), "Şifre");

  EXPECT_EQ(form->TxAdres->GetPosition(), wxPoint(70, 5));
  EXPECT_EQ(form->Button1->GetRect(), wxRect(699, 2, 75, 25));
  // The rows meet without a gap: the browser covers y 30 to 416, and the 20 pixel status panel
  // fills the rest down to 436.
  EXPECT_EQ(form->WebBrowser1->GetRect(), wxRect(0, 30, 776, 386));
  EXPECT_EQ(form->Panel2->GetRect(), wxRect(0, 416, 776, 20));
}

// velmora --settings FILE: the window loads and saves that file, and its caption
// and its lines in the record name it.
TEST_F(MainForm, AWindowOnAnotherSettingsFileWorksWithItAndNamesIt) {
  DestroyWindow();
  const std::string other = config_folder + "/ikinci.ini";
  std::ofstream(other) << "[Velmora]\nBekle=7\n";
  // The chosen settings file outlives the window, so it is put back by a destructor: a failing
  // ASSERT returns from the test early and would skip a plain call at the end.
  struct DefaultFileAfterwards {
    ~DefaultFileAfterwards() { UseSettingsFile(""); }
  } afterwards;
  UseSettingsFile(other);
  Open();
  ASSERT_TRUE(WaitForStatus(ReadyWithVersion(), std::chrono::seconds(10)));
  EXPECT_EQ(form->GetTitle().utf8_string(), "pazar.example otomatik teklif (ikinci.ini)");
  EXPECT_EQ(form->TxBekle->GetValue(), "7");
  // After the default window's line from SetUp.
  const std::string record = ReadWholeFile(state.Path() + "/velmora/velmora.log");
  EXPECT_TRUE(record.ends_with("\t" + other + "\t" + ReadyWithVersion() + "\n")) << record;
  // Calls the close handler directly, so the save runs while the window itself stays open. The
  // answer must be set first, as the handler asks for it.
  bool can_close = true;
  Type(form->TxUser, "ikinci");
  SetNextSaveAnswer(SaveAnswer::Yes);
  form->FormCloseQuery(can_close);
  EXPECT_NE(ReadWholeFile(other).find("ikinci"), std::string::npos);
  // SettingsFile() is still the default path here, not `other`: the save must not have created it.
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

TEST_F(MainForm, WideningMovesTheRightHandGroupAndGrowsTheBrowser) {
  form->SetClientSize(wxSize(976, 536));
  form->Layout();
  // The new size reaches the children through the event loop. The client area grew by 200 by 100,
  // so the panel is awaited at y 416 + 100 = 516 before the rest is measured.
  ASSERT_TRUE(PumpUntil([&] { return form->Panel2->GetRect() == wxRect(0, 516, 976, 20); }, std::chrono::seconds(10)));

  EXPECT_EQ(form->TxAdres->GetRect(), wxRect(70, 5, 245, 21));
  EXPECT_EQ(form->Label5->GetPosition(), wxPoint(521, 9));
  EXPECT_EQ(form->TxPass->GetPosition(), wxPoint(813, 4));
  EXPECT_EQ(form->Button1->GetRect(), wxRect(899, 2, 75, 25));
  EXPECT_EQ(form->WebBrowser1->GetRect(), wxRect(0, 30, 976, 486));
  EXPECT_EQ(form->Panel2->GetRect(), wxRect(0, 516, 976, 20));
}

TEST_F(MainForm, EveryLabelShowsItsWholeTextBeforeItsField) {
  // The label numbers do not follow the order of the fields, so each pair is spelled out.
  const std::vector<std::pair<wxStaticText*, wxWindow*>> pairs = {{form->Label1, form->TxAdres},
                                                                  {form->Label5, form->TxLimit},
                                                                  {form->Label4, form->TxBekle},
                                                                  {form->Label2, form->TxUser},
                                                                  {form->Label3, form->TxPass}};
  for (const auto& [label, field] : pairs) {
    // Measured from the text in the label's own font, since a label cut short would still report
    // the narrow width it was given.
    const int text_width = label->GetTextExtent(label->GetLabel()).GetWidth();
    EXPECT_LE(label->GetPosition().x + text_width, field->GetPosition().x) << label->GetLabel().utf8_string();
  }
}

TEST_F(MainForm, WaitTimerHandlesTheWholeUnsignedRange) {
  // A login page that did not open: the wait counts before it is asked for again.
  ClickButton();
  browser->Fail(kLogin, "HTTP 503");
  WaitTimer& timer = form->Timer1;
  ASSERT_TRUE(timer.IsCounting());

  // Zero leaves the timer enabled but stops the count, so the two states have to be asked for
  // separately.
  timer.SetInterval(0);
  EXPECT_TRUE(timer.IsEnabled());
  EXPECT_FALSE(timer.IsCounting());

  // Beyond the toolkit's int range: it still counts down, and does not fire early.
  timer.SetInterval(4294967295u);
  EXPECT_TRUE(timer.IsCounting());
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(Status(), "Sayfa açılamadı (HTTP 503), 10 saniye bekleniyor");

  // A new interval replaces the huge one while the wait is on. After 30 ms the timer fires, the
  // login page is asked for again and the timer goes off.
  timer.SetInterval(30);
  EXPECT_TRUE(WaitForStatus("Login sayfası açılıyor", std::chrono::seconds(5)));
  EXPECT_FALSE(timer.IsEnabled());
}

}  // namespace
