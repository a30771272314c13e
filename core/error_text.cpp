/*
 * Unwraps nested exceptions by rethrowing each one recursively until none is left inside, then
 * ends that innermost message with a full stop where needed.
 */
#include "core/error_text.h"

#include <stdexcept>

namespace {

std::string InnermostMessage(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::nested_exception& nested) {
    // The pointer is null when the exception was made while no other was being handled; its own
    // text is then the innermost.
    if (nested.nested_ptr()) {
      return InnermostMessage(nested.nested_ptr());
    }
    const auto* self = dynamic_cast<const std::exception*>(&nested);
    return self ? self->what() : std::string();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown error";
  }
}

}  // namespace

std::string ErrorBoxText(const std::exception_ptr& error) {
  std::string message = InnermostMessage(error);
  // Compared as bytes: the last byte of any multi-byte UTF-8 character is above ".".
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
    message += '.';
  }
  return message;
}
