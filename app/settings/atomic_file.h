#pragma once

#include <optional>
#include <string>
#include <string_view>

// A file's bytes, or nothing when it is missing, cannot be read, or is not a
// regular file (a named pipe in its place is refused, not waited on).
[[nodiscard]] std::optional<std::string> ReadFileBytes(const std::string& path);

// The bytes of a file about to be replaced: empty when it is missing. Throws
// WriteError naming the file when it exists but cannot be read, since replacing it
// would lose its other lines.
[[nodiscard]] std::string ReadFileForUpdate(const std::string& path);

// Replaces the file with `bytes` in one step: a reader (or a crash) sees the old
// file or the new one, never a torn one. Keeps the old file's permissions (0600
// for a new file) and writes through a symbolic link to its target. What earlier
// saves of the same file left when they were killed halfway goes. Throws
// WriteError naming the file; the old file is then untouched.
void ReplaceFile(const std::string& path, const std::string& bytes);

// Writes all of `bytes` to the descriptor, through short writes and interrupted
// calls; false when the system refuses.
[[nodiscard]] bool WriteAllBytes(int fd, std::string_view bytes);

// Makes a write past the file-size limit (ulimit -f) fail, so that ReplaceFile
// reports it, rather than end the process with a signal. Every program calls it
// once at start-up.
void IgnoreFileSizeSignal();
