#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// Whole reads and writes on a POSIX file descriptor.

// Writes all of `bytes` to the descriptor, through short writes and interrupted
// calls; false when the system refuses.
[[nodiscard]] bool WriteAllBytes(int fd, std::string_view bytes);

// What is left to read from the descriptor, as ReadBounded reads it.
[[nodiscard]] std::optional<std::string> ReadFrom(int fd, std::size_t expected_size,
                                                  std::size_t limit = std::numeric_limits<std::size_t>::max());
