// The real boxes a person meets: the close question and the standard error box,
// shown modally and answered from inside their own event loop, as a person would.

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
// The generic box needs the message box base first.
#include <wx/generic/msgdlgg.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/close_question.h"
#include "core/errors.h"
#include "tests/window/window_fixture.h"

namespace {

using namespace std::chrono_literals;

// Calls `answer` from the event loop every 20 ms, while a modal box runs its own
// loop, until it says it has answered. After 10 s it gives up, so that a test
// whose box never came does not hang.
class Hand {
 public:
  explicit Hand(std::function<bool()> answer)
      : answer_(std::move(answer)), deadline_(std::chrono::steady_clock::now() + 10s) {
    source_ = g_timeout_add(20, &Hand::Tick, this);
  }
  Hand(const Hand&) = delete;
  Hand& operator=(const Hand&) = delete;
  ~Hand() {
    if (source_ != 0) {
      g_source_remove(source_);
    }
  }

 private:
  static gboolean Tick(gpointer data) {
    auto* self = static_cast<Hand*>(data);
    if (self->answer_() || std::chrono::steady_clock::now() > self->deadline_) {
      self->source_ = 0;
      return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
  }

  std::function<bool()> answer_;
  std::chrono::steady_clock::time_point deadline_;
  guint source_ = 0;
};

// The toolkit's message box now open, if any.
wxGenericMessageDialog* OpenQuestion() {
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* box = dynamic_cast<wxGenericMessageDialog*>(window); box && box->IsModal()) {
      return box;
    }
  }
  return nullptr;
}

class Boxes : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form->Show();
  }

  // Asks the close question and answers it with `answer` once it is open,
  // noting what the box showed.
  SaveAnswer AskAndAnswer(const std::function<void(wxGenericMessageDialog&)>& answer) {
    const Hand hand([&] {
      wxGenericMessageDialog* box = OpenQuestion();
      if (!box || !box->IsShown()) {
        return false;
      }
      title = box->GetTitle().utf8_string();
      message = box->GetMessage().utf8_string();
      auto* default_button = dynamic_cast<wxButton*>(box->GetDefaultItem());
      default_id = default_button ? default_button->GetId() : wxID_NONE;
      for (const int id : {wxID_YES, wxID_NO, wxID_CANCEL}) {
        if (auto* button = dynamic_cast<wxButton*>(box->FindWindow(id))) {
          buttons.push_back(button->GetLabel().utf8_string());
        }
      }
      const wxRect screen = wxDisplay(box).GetGeometry();
      const wxPoint centre = box->GetScreenRect().GetPosition() + box->GetSize() / 2;
      offset_from_screen_centre = centre - (screen.GetPosition() + screen.GetSize() / 2);
      answer(*box);
      return true;
    });
    return AskToSaveSettings(form);
  }

  std::string title;
  std::string message;
  int default_id = wxID_NONE;
  std::vector<std::string> buttons;
  wxPoint offset_from_screen_centre{9999, 9999};
};

TEST_F(Boxes, TheCloseQuestionIsAWarningCentredOnTheScreenAndEscapeIsCancel) {
  // Away from the screen's centre, so that centring on the window would show.
  form->Move(0, 0);
  const SaveAnswer escape = AskAndAnswer([](wxGenericMessageDialog& box) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(&box);
    box.GetEventHandler()->ProcessEvent(key);
  });
  EXPECT_EQ(escape, SaveAnswer::Cancel);
  EXPECT_EQ(title, "Warning");
  EXPECT_EQ(message, "Ayarları kaydetmek ister misiniz?");
  // The toolkit's own labels.
  EXPECT_EQ(buttons, (std::vector<std::string>{"&Yes", "&No", "&Cancel"}));
  EXPECT_EQ(default_id, wxID_YES);
  EXPECT_LE(std::abs(offset_from_screen_centre.x), 1);
  EXPECT_LE(std::abs(offset_from_screen_centre.y), 1);

  // Closing the box is Cancel too; its default button is Yes.
  EXPECT_EQ(AskAndAnswer([](wxGenericMessageDialog& box) { box.Close(); }), SaveAnswer::Cancel);
  EXPECT_EQ(AskAndAnswer([](wxGenericMessageDialog& box) {
              wxCommandEvent press(wxEVT_BUTTON, box.GetDefaultItem()->GetId());
              press.SetEventObject(box.GetDefaultItem());
              box.GetDefaultItem()->GetEventHandler()->ProcessEvent(press);
            }),
            SaveAnswer::Yes);
}

TEST_F(Boxes, TheErrorBoxShowsTheMessageUnderTheApplicationTitleWithOneOkButton) {
  SetStandardErrorSink(nullptr);
  wxTheApp->SetAppDisplayName("pazar.example otomatik teklif");
  std::string box_title;
  std::string box_text;
  GtkMessageType type = GTK_MESSAGE_OTHER;
  std::vector<int> responses;
  const Hand hand([&] {
    GList* windows = gtk_window_list_toplevels();
    GtkDialog* box = nullptr;
    for (GList* item = windows; item; item = item->next) {
      if (GTK_IS_MESSAGE_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data))) {
        box = GTK_DIALOG(item->data);
      }
    }
    g_list_free(windows);
    if (!box) {
      return false;
    }
    box_title = gtk_window_get_title(GTK_WINDOW(box));
    gchar* text = nullptr;
    g_object_get(box, "text", &text, "message-type", &type, nullptr);
    box_text = text ? text : "";
    g_free(text);
    for (const int response : {GTK_RESPONSE_OK, GTK_RESPONSE_CANCEL, GTK_RESPONSE_YES, GTK_RESPONSE_NO}) {
      if (gtk_dialog_get_widget_for_response(box, response)) {
        responses.push_back(response);
      }
    }
    gtk_dialog_response(box, GTK_RESPONSE_OK);
    return true;
  });
  ShowStandardError(form, std::make_exception_ptr(ConversionError("'abc' is not a valid integer value")));
  EXPECT_EQ(box_title, "pazar.example otomatik teklif");
  EXPECT_EQ(box_text, "'abc' is not a valid integer value.");
  EXPECT_EQ(type, GTK_MESSAGE_ERROR);
  EXPECT_EQ(responses, std::vector<int>{GTK_RESPONSE_OK});
}

}  // namespace
