#pragma once

#include <exception>
#include <functional>
#include <string>

class wxWindow;

// The one report of an error that no handler caught: a modal box with the error
// icon, one OK button and the application title as caption. The program carries
// on after it.
void ShowStandardError(wxWindow* parent, const std::exception_ptr& error);

// Tests see the box's text here instead of a modal box. An empty function restores
// the box.
void SetStandardErrorSink(std::function<void(const std::string& text)> sink);
