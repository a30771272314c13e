#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>

// A file's bytes as they are on the disk (no line ends translated), or nothing
// when it is missing, cannot be read, or is not a regular file (a named pipe or a
// device in its place is refused, not waited on).
[[nodiscard]] std::optional<std::string> ReadFileBytes(const std::string& path);

// The bytes of a file about to be replaced: empty when it is missing. Throws
// WriteError naming the file when it exists but cannot be read, since replacing it
// would lose its other lines.
[[nodiscard]] std::string ReadFileForUpdate(const std::string& path);

// Reads up to `size` bytes into `buffer`: how many it read, 0 at the end, negative
// when the system refuses.
using ReadSome = std::function<std::ptrdiff_t(char* buffer, std::size_t size)>;

// What is left to read with `read_some`, `limit` bytes at most (the rest stays
// unread), or nothing when the system refuses. `expected_size` (the file's size,
// when known) sizes the buffer once, so that no copy of the bytes is left behind
// in memory given back.
[[nodiscard]] std::optional<std::string> ReadBounded(const ReadSome& read_some, std::size_t expected_size,
                                                     std::size_t limit = std::numeric_limits<std::size_t>::max());
