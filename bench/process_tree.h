#pragma once

#include <sys/types.h>

#include <cstdint>
#include <vector>

// This process and its descendants (the browser engine's web and network
// processes), less the ones the caller names.
[[nodiscard]] std::vector<pid_t> ProcessTree(const std::vector<pid_t>& excluded);

// CPU time the processes' running threads have used, in nanoseconds.
[[nodiscard]] std::uint64_t CpuNanoseconds(const std::vector<pid_t>& processes);

// Their proportional set size added up, in KiB.
[[nodiscard]] std::uint64_t PssKiB(const std::vector<pid_t>& processes);
