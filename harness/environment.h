#pragma once

#include <optional>
#include <string>

// The value of an environment variable the test needs, which must name `what`;
// throws saying so when it is not set.
[[nodiscard]] std::string RequiredEnvironment(const std::string& name, const std::string& what);

// Sets an environment variable of this process, or with nothing, removes it.
void SetEnvironment(const std::string& name, const std::optional<std::string>& value);
