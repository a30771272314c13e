#pragma once

#include <string>
#include <string_view>

class wxTextCtrl;

// What the desktop's own toolkit decides about text and fields, below what
// wxWidgets offers.

// The desktop's font resolution against the 96 dpi the window was drawn at: how
// much larger its text comes out (1 where the system says nothing).
[[nodiscard]] double DesktopTextScale();

// Gives the field a frame of `border` and a padding of `padding` pixels on either
// side of its text, in place of the theme's.
void FrameField(wxTextCtrl* field, int border, int padding);

// Shows the password field's characters as "*", where the desktop has its own dot.
void ShowPasswordAsStars(wxTextCtrl* field);

// A notification's body as the desktop's notification service reads it: on
// Debian's services a body may be markup, and a page's text is no markup of ours.
[[nodiscard]] std::string NotificationBody(std::string_view message);
