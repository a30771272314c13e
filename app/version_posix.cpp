/*
 * Returns a copy of the build configuration's constant; nothing can fail at run time but the
 * allocation.
 */
#include "app/version.h"

#include "build_config.h"

std::string GetVersionText() { return std::string(kVersionText); }
