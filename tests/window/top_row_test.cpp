// The top row as GTK lays it out and draws it, at the screen densities desktops
// run at: one face and size for every label, no control over the next, the
// fields' texts whole within their padding, and a least window size that keeps
// the row readable.

#include <gtk/gtk.h>

#include <string>
#include <utility>
#include <vector>

#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/windowptr.h>

#include "app/window_font.h"
#include "tests/window/window_fixture.h"

namespace {

// The desktop's font resolution, as its settings service hands it to GTK, for a
// test's time.
class ScopedFontResolution {
 public:
  explicit ScopedFontResolution(int dpi) {
    g_object_get(gtk_settings_get_default(), "gtk-xft-dpi", &saved_, nullptr);
    g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", dpi * 1024, nullptr);
  }
  ~ScopedFontResolution() { g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", saved_, nullptr); }
  ScopedFontResolution(const ScopedFontResolution&) = delete;
  ScopedFontResolution& operator=(const ScopedFontResolution&) = delete;

 private:
  int saved_ = -1;
};

// The font GTK draws a control's text in, and the face it finds for it.
struct DrawnFont {
  std::string family;
  double points = 0;
};

DrawnFont FontOf(wxWindow* control) {
  GtkWidget* widget = control->GetHandle();
  PangoFontDescription* asked = nullptr;
  GtkStyleContext* style = gtk_widget_get_style_context(widget);
  gtk_style_context_get(style, gtk_style_context_get_state(style), GTK_STYLE_PROPERTY_FONT, &asked, nullptr);
  DrawnFont drawn;
  drawn.points = static_cast<double>(pango_font_description_get_size(asked)) / PANGO_SCALE;
  if (PangoFont* font = pango_context_load_font(gtk_widget_get_pango_context(widget), asked)) {
    PangoFontDescription* found = pango_font_describe(font);
    drawn.family = pango_font_description_get_family(found);
    pango_font_description_free(found);
    g_object_unref(font);
  }
  pango_font_description_free(asked);
  return drawn;
}

// Where an edit field draws its text, inside its frame and padding, relative to
// the field.
GdkRectangle TextArea(wxTextCtrl* field) {
  GdkRectangle area{};
  gtk_entry_get_text_area(GTK_ENTRY(field->GetHandle()), &area);
  return area;
}

// How wide the field's text is as GTK lays it out.
int TextWidth(wxTextCtrl* field) {
  PangoRectangle logical{};
  pango_layout_get_pixel_extents(gtk_entry_get_layout(GTK_ENTRY(field->GetHandle())), nullptr, &logical);
  return logical.width;
}

class TopRow : public WindowTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    Open();
    form->Show();
    ASSERT_TRUE(WaitUntilAllocated());
  }

  // The window is shown and GTK has given every control of the row the place the
  // window asked for.
  bool WaitUntilAllocated() {
    return PumpUntil(
        [&] {
          return std::ranges::all_of(Controls(), [](wxWindow* control) {
            GtkAllocation given{};
            gtk_widget_get_allocation(control->GetHandle(), &given);
            return wxSize(given.width, given.height) == control->GetSize();
          });
        },
        std::chrono::seconds(10));
  }

  // The row from left to right.
  std::vector<wxWindow*> Controls() const {
    return {form->Label1, form->TxAdres, form->Label5, form->TxLimit, form->Label4, form->TxBekle,
            form->Label2, form->TxUser,  form->Label3, form->TxPass,  form->Button1};
  }
  std::vector<wxStaticText*> Labels() const {
    return {form->Label1, form->Label5, form->Label4, form->Label2, form->Label3};
  }

  // Pixels of the screen (in GTK's own units) to a pixel of the design.
  double Scale() const { return GetParam() / 96.0; }

  ScopedFontResolution resolution{GetParam()};
};

std::string DpiName(const testing::TestParamInfo<int>& info) { return "At" + std::to_string(info.param) + "Dpi"; }

INSTANTIATE_TEST_SUITE_P(Densities, TopRow, testing::Values(96, 144, 192), DpiName);

TEST_P(TopRow, EveryLabelIsDrawnInTahomaAtOneSize) {
  for (wxStaticText* label : Labels()) {
    const DrawnFont font = FontOf(label);
    EXPECT_EQ(font.family, "Tahoma") << label->GetLabel().utf8_string();
    EXPECT_EQ(font.points, 8) << label->GetLabel().utf8_string();
  }
}

TEST_P(TopRow, TakesTheDesignedSizeAtTheScreensDensity) {
  const auto scaled = [&](int design) { return static_cast<int>(std::lround(design * Scale())); };
  EXPECT_EQ(form->GetClientSize(), wxSize(scaled(776), scaled(436)));
  EXPECT_EQ(form->Panel1->GetSize().GetHeight(), scaled(30));
  EXPECT_EQ(form->TxAdres->GetRect(), wxRect(scaled(70), scaled(5), scaled(315) - scaled(70), scaled(26) - scaled(5)));
  EXPECT_EQ(form->Button1->GetRect(),
            wxRect(scaled(699), scaled(2), scaled(774) - scaled(699), scaled(27) - scaled(2)));
}

// Each control ends before the next begins, and the row stays inside its panel.
void ExpectInOrderWithin(const std::vector<wxWindow*>& row, const wxSize& panel) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    const wxRect rect = row[i]->GetRect();
    const std::string name = row[i]->GetLabel().utf8_string();
    EXPECT_GE(rect.GetLeft(), 0) << name;
    EXPECT_GE(rect.GetTop(), 0) << name;
    EXPECT_LE(rect.GetBottom(), panel.GetHeight() - 1) << name;
    EXPECT_LE(rect.GetRight(), panel.GetWidth() - 1) << name;
    if (i + 1 < row.size()) {
      EXPECT_LT(rect.GetRight(), row[i + 1]->GetPosition().x) << name << " runs into the control after it";
    }
  }
}

TEST_P(TopRow, NoControlRunsIntoTheNext) {
  for (wxStaticText* label : Labels()) {
    // A label's box is its text's.
    EXPECT_GE(label->GetSize().GetWidth(), label->GetTextExtent(label->GetLabel()).GetWidth());
  }
  ExpectInOrderWithin(Controls(), form->Panel1->GetClientSize());
}

TEST_P(TopRow, FieldsShowTheirDefaultAndTypicalTextsWhole) {
  const std::vector<std::pair<wxTextCtrl*, std::string>> texts = {
      {form->TxAdres, "http://"}, {form->TxBekle, "10"},  {form->TxBekle, "300"},
      {form->TxLimit, "0"},       {form->TxLimit, "250"}, {form->TxLimit, "1250,50"},
  };
  for (const auto& [field, text] : texts) {
    Put(field, text);
    EXPECT_LE(TextWidth(field), TextArea(field).width) << text;
  }
}

TEST_P(TopRow, TheNarrowestWindowKeepsTheRowReadable) {
  const wxSize least = form->GetMinClientSize();
  ASSERT_LT(least.GetWidth(), form->GetClientSize().GetWidth());
  form->SetClientSize(wxSize(100, 100));
  ASSERT_TRUE(PumpUntil([&] { return form->Panel1->GetClientSize().GetWidth() == least.GetWidth(); },
                        std::chrono::seconds(10)));
  ASSERT_TRUE(WaitUntilAllocated());
  EXPECT_EQ(form->GetClientSize(), least);

  // The right-hand group lies over the address field, but over neither its label
  // nor its default text.
  std::vector<wxWindow*> row = Controls();
  row.erase(row.begin() + 1);
  ExpectInOrderWithin(row, form->Panel1->GetClientSize());
  EXPECT_LT(form->Label5->GetPosition().x, form->TxAdres->GetRect().GetRight());
  EXPECT_GE(form->Label5->GetPosition().x,
            form->TxAdres->GetPosition().x + TextArea(form->TxAdres).x + TextWidth(form->TxAdres));
  // The browser keeps some of its height.
  EXPECT_GT(form->WebBrowser1->GetSize().GetHeight(), form->Panel1->GetSize().GetHeight());
}

// Where the desktop has a face wider than the one the rooms were measured for.
TEST(RowFont, AWiderFaceGetsOneSmallerSizeForAll) {
  const wxWindowPtr<wxFrame> frame(new wxFrame(nullptr, wxID_ANY, "row"));
  std::vector<wxStaticText*> labels;
  for (const char* text : {"Ürün Adresi", "Kullanıcı", "Limit"}) {
    labels.push_back(new wxStaticText(frame.get(), wxID_ANY, wxString::FromUTF8(text)));
  }
  const wxFont wide = wxFontInfo(8).FaceName("DejaVu Sans");
  const auto width_at = [&](wxStaticText* label, int points) {
    wxFont font = wide;
    font.SetPointSize(points);
    int width = 0;
    label->GetTextExtent(label->GetLabel(), &width, nullptr, nullptr, nullptr, &font);
    return width;
  };
  struct Case {
    const char* name;
    int first_room;  // the others have room enough
    int points;
  };
  const Case cases[] = {
      // A label's box may be a pixel wider than its text.
      {"room at 8 points", width_at(labels[0], 8) + 1, 8},
      {"a pixel short at 8 points", width_at(labels[0], 8), 7},
      {"no room at any size", 1, 6},
  };
  for (const Case& c : cases) {
    FitOneSize({{labels[0], c.first_room}, {labels[1], 1000}, {labels[2], 1000}}, wide);
    for (wxStaticText* label : labels) {
      EXPECT_EQ(label->GetFont().GetPointSize(), c.points) << c.name << ": " << label->GetLabel().utf8_string();
      EXPECT_EQ(label->GetFont().GetFaceName(), "DejaVu Sans") << c.name;
    }
  }
}

}  // namespace
