#pragma once

#include <optional>

class wxWindow;

enum class SaveAnswer { Yes, No, Cancel };

// Asks whether to save the settings before the window closes: a modal warning box
// centred on the screen, with Yes (the default), No and Cancel. Escape, or closing
// the box, is Cancel.
[[nodiscard]] SaveAnswer AskToSaveSettings(wxWindow* parent);

// Tests answer the question here instead of a person; nothing restores the box.
void SetNextSaveAnswer(std::optional<SaveAnswer> answer);
