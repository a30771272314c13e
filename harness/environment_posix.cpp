/*
 * Sets or removes a process variable through the POSIX calls.
 */
#include <stdlib.h>

#include "harness/environment.h"

void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    // The 1 overwrites an existing value; 0 would keep it.
    setenv(name.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name.c_str());
  }
}
