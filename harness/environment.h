#pragma once

#include <optional>
#include <string>

// Sets an environment variable of this process, or with nothing, removes it.
void SetEnvironment(const std::string& name, const std::optional<std::string>& value);
