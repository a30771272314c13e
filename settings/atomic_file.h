#pragma once

#include <string>

// windows.h, when it comes first, makes ReplaceFile a name for ReplaceFileW.
#undef ReplaceFile

// Replaces the file with `bytes` in one step: a reader (or a crash) sees the old
// file or the new one, never a torn one. Keeps the old file's permissions (0600
// for a new file; on Windows its attributes and access list) and writes through a
// symbolic link to its target. What earlier saves of the same file left when they
// were killed halfway goes. Throws WriteError naming the file; the old file is
// then untouched.
void ReplaceFile(const std::string& path, const std::string& bytes);

// Makes a new file (mode 0600) holding `bytes`, in one step, never over anything
// at `path`: a crash leaves no file or the whole one, never an empty or torn one.
// False when something is at `path` already; throws WriteError naming the file
// when it cannot be written.
[[nodiscard]] bool CreateWholeFile(const std::string& path, const std::string& bytes);
