#pragma once

#include <chrono>
#include <functional>

// Runs the event loop until `done` holds or `timeout` passes; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// Runs the event loop for a while, for checks that something does not happen.
void PumpFor(std::chrono::milliseconds duration);

class wxButton;

// Presses the button as a click of the user's would.
void PressButton(wxButton* button);
