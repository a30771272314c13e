/*
 * Ignores SIGXFSZ, so a write past the limit returns EFBIG instead of killing the process.
 */
#include "core/file_size_signal.h"

#include <csignal>

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }
