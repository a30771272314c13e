#pragma once

#include <exception>
#include <string>

// The text the error box shows for an error: the innermost message of a chain of
// nested exceptions, with a full stop added when its last character sorts after ".".
[[nodiscard]] std::string ErrorBoxText(const std::exception_ptr& error);
