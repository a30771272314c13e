#include "app/top_row.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/desktop_metrics.h"
#include "app/toolkit_text.h"
#include "app/window_font.h"
#include "settings/stored_fields.h"

namespace {

// The window as designed, in pixels at 96 dpi.
constexpr int kDesignWidth = 776;
constexpr int kDesignHeight = 436;
constexpr int kTopRowHeight = 30;
constexpr int kStatusHeight = 20;
// What is left of the browser in the smallest window.
constexpr int kLeastBrowserHeight = 100;
// The room the address field keeps beyond its default text when the right-hand
// group covers the rest of it.
constexpr int kGap = 2;
// An edit field's frame and its padding on either side of the text: the design's
// fields are narrow, and only hold their texts within a thin frame, not within
// the padding the desktop's theme gives a field for a larger box. The frame stays
// a line however dense the screen.
constexpr int kFieldBorder = 1;
constexpr int kFieldPadding = 2;

}  // namespace

// A pixel of the design takes as many pixels as the desktop's text is larger.
TopRowLayout::TopRowLayout() : scale_(DesktopTextScale()) {}

wxSize TopRowLayout::WindowSize() const { return Scaled(wxSize(kDesignWidth, kDesignHeight)); }

wxSize TopRowLayout::RowSize() const { return Scaled(wxSize(kDesignWidth, kTopRowHeight)); }

wxSize TopRowLayout::StatusLineSize() const { return Scaled(wxSize(kDesignWidth, kStatusHeight)); }

void TopRowLayout::FrameLikeTheDesign(wxTextCtrl* field) const { FrameField(field, kFieldBorder, FieldPadding()); }

void TopRowLayout::Arrange(wxPanel* row, const TopRowControls& controls) {
  row_ = row;
  controls_ = controls;
  // The address keeps its distance to the left edge, the rest of the row to the right.
  placements_ = {
      {controls.address_label, {8, 9, 56, 13}, false},   {controls.address, {70, 5, 245, 21}, false},
      {controls.limit_label, {321, 9, 21, 13}, true},    {controls.limit, {349, 5, 45, 21}, true},
      {controls.wait_label, {400, 9, 28, 13}, true},     {controls.wait, {428, 5, 29, 21}, true},
      {controls.user_label, {460, 9, 37, 13}, true},     {controls.user, {500, 6, 76, 21}, true},
      {controls.password_label, {587, 9, 22, 13}, true}, {controls.password, {613, 4, 76, 21}, true},
      {controls.button, {699, 2, 75, 25}, true},
  };
  FitLabelsBeforeTheirFields();
  row_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    Place();
    event.Skip();
  });
}

void TopRowLayout::FitLabelsBeforeTheirFields() {
  // Each label stands before its field and may reach it, as in the design. The
  // face drawn for fits each at the window's size; where the desktop's face is
  // wider, all labels get one smaller size, the largest at which each fits.
  std::vector<ControlRoom> labels;
  for (std::size_t i = 0; i + 1 < placements_.size(); ++i) {
    if (dynamic_cast<wxStaticText*>(placements_[i].control)) {
      labels.push_back({placements_[i].control,
                        Scaled(placements_[i + 1].design.GetLeft()) - Scaled(placements_[i].design.GetLeft())});
    }
  }
  FitOneSize(labels, row_->GetFont());
}

void TopRowLayout::Place() {
  const int width = row_->GetClientSize().GetWidth();
  for (const Placement& place : placements_) {
    wxRect rect = Scaled(place.design);
    if (place.right_anchored) {
      rect.x = width - (Scaled(kDesignWidth) - rect.x);
    }
    if (dynamic_cast<wxStaticText*>(place.control)) {
      // Labels fit their text, which the desktop's font may make wider than designed.
      rect.SetSize(place.control->GetBestSize());
    }
    place.control->SetSize(rect);
  }
}

wxSize TopRowLayout::LeastWindowSize() const {
  // Narrower than designed, the right-hand group slides over the address field, up
  // to the end of the field's default text: the address's label and its start stay
  // in sight, and nothing covers the group's own labels or the button.
  const int group_left = Scaled(DesignOf(controls_.limit_label).GetLeft());
  const int address_text_end =
      Scaled(DesignOf(controls_.address).GetLeft()) + kFieldBorder + FieldPadding() +
      controls_.address->GetTextExtent(Utf8(InfoOf(StoredField::Address).default_text)).GetWidth();
  const int width = Scaled(kDesignWidth) - group_left + address_text_end + Scaled(kGap);
  return {width, Scaled(kTopRowHeight + kLeastBrowserHeight + kStatusHeight)};
}

const wxRect& TopRowLayout::DesignOf(const wxWindow* control) const {
  return std::ranges::find(placements_, control, &Placement::control)->design;
}

int TopRowLayout::Scaled(int design) const { return static_cast<int>(std::lround(design * scale_)); }

wxSize TopRowLayout::Scaled(wxSize design) const { return {Scaled(design.GetWidth()), Scaled(design.GetHeight())}; }

wxRect TopRowLayout::Scaled(const wxRect& design) const {
  // Edges rounded, not lengths: controls that meet in the design still meet.
  const wxPoint top_left(Scaled(design.GetLeft()), Scaled(design.GetTop()));
  return {top_left, wxPoint(Scaled(design.GetRight() + 1) - 1, Scaled(design.GetBottom() + 1) - 1)};
}

int TopRowLayout::FieldPadding() const { return Scaled(kFieldPadding); }
