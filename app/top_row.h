#pragma once

#include <vector>

#include <wx/gdicmn.h>

class wxButton;
class wxPanel;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

// The controls of the window's top row, from left to right.
struct TopRowControls {
  wxStaticText* address_label;
  wxTextCtrl* address;
  wxStaticText* limit_label;
  wxTextCtrl* limit;
  wxStaticText* wait_label;
  wxTextCtrl* wait;
  wxStaticText* user_label;
  wxTextCtrl* user;
  wxStaticText* password_label;
  wxTextCtrl* password;
  wxButton* button;
};

// The window as it was designed at 96 dpi, in pixels of this screen: its size,
// the status line's height, and where the top row's controls sit as the window is
// resized. The window asks; the arithmetic is here.
class TopRowLayout {
 public:
  // At the desktop's font resolution as it is now.
  TopRowLayout();

  // The window's inside as designed.
  [[nodiscard]] wxSize WindowSize() const;
  // The panels of the top row and of the status line.
  [[nodiscard]] wxSize RowSize() const;
  [[nodiscard]] wxSize StatusLineSize() const;
  // Gives an edit field of the row the design's frame and padding on either side
  // of its text, and lets it be as low as the design has it.
  void FrameLikeTheDesign(wxTextCtrl* field) const;
  // Takes the row's controls on their panel: fits the labels before their fields,
  // and places the controls whenever the panel's size changes.
  void Arrange(wxPanel* row, const TopRowControls& controls);
  // The window's least inside, once the row is arranged.
  [[nodiscard]] wxSize LeastWindowSize() const;

 private:
  void FitLabelsBeforeTheirFields();
  void Place();
  // A length, size or place of the design in pixels of this screen.
  [[nodiscard]] int Scaled(int design) const;
  [[nodiscard]] wxSize Scaled(wxSize design) const;
  [[nodiscard]] wxRect Scaled(const wxRect& design) const;
  // An edit field's padding on either side of its text, in pixels.
  [[nodiscard]] int FieldPadding() const;
  [[nodiscard]] const wxRect& DesignOf(const wxWindow* control) const;

  // Where a control of the row sits in the design, and which edge it keeps its
  // distance to when the window is resized.
  struct Placement {
    wxWindow* control;
    wxRect design;
    bool right_anchored;
  };

  // Pixels of this screen to a pixel of the design.
  double scale_;
  wxPanel* row_ = nullptr;
  TopRowControls controls_{};
  std::vector<Placement> placements_;
};
