#pragma once

#include <vector>

#include <wx/font.h>

class wxWindow;

// The font the window was drawn with: Tahoma, 8 points. Where the desktop has no
// Tahoma, a face made to its metrics stands in for it, known to this program
// alone: the top row's rectangles were measured for those metrics, and a wider
// face overruns them.
[[nodiscard]] wxFont WindowFont();

// A control and the width it may take, in pixels.
struct ControlRoom {
  wxWindow* control;
  int room;
};

// Gives every control `font` at the largest whole point size, from its own down to
// 6, at which each one's text fits its room: one size for all, so that they read
// as one row even in a face wider than the one the rooms were measured for.
void FitOneSize(const std::vector<ControlRoom>& controls, wxFont font);
