/*
 * Reads a setting from the process environment, counting an empty value as not set.
 */
#include "harness/environment.h"

#include <cstdlib>
#include <stdexcept>

std::string RequiredEnvironment(const std::string& name, const std::string& what) {
  const char* value = std::getenv(name.c_str());
  if (!value || !*value) {
    throw std::runtime_error(name + " must name " + what);
  }
  return value;
}
