#pragma once

#include <stdexcept>
#include <string>

// A text that is not a number of the expected syntax. The message names the text.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A page operation that could not be carried out: no document, no such element,
// a script that failed on the page, or a page that did not answer.
class PageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Something the user asked to keep could not be written.
class WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  // A file could not be written: the message names it, and the reason when one is
  // worth telling.
  [[nodiscard]] static WriteError ToFile(const std::string& path, const std::string& reason = {}) {
    return WriteError("Unable to write to " + path + (reason.empty() ? "" : ": " + reason));
  }
};

// What the program stands on failed it: a library that cannot start, a control
// the toolkit cannot make.
class SetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Another window of the program already works with the same settings file.
class AlreadyRunningError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
