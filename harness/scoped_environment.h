#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

#include "harness/environment.h"

// Sets (or, with nothing, unsets) an environment variable for as long as it
// lives, then puts back what was there.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = getenv(name_.c_str())) {
      old_ = old;
    }
    SetEnvironment(name_, value);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() { SetEnvironment(name_, old_); }

 private:
  std::string name_;
  std::optional<std::string> old_;
};
