#include <stdlib.h>

#include "harness/environment.h"

// The C runtime's own copy, which getenv reads; an empty value removes the name.
void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
  _putenv_s(name.c_str(), value ? value->c_str() : "");
}
