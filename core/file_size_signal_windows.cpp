#include "core/file_size_signal.h"

// Windows has no such signal: a write past a quota or a full disk fails with an
// error already.
void IgnoreFileSizeSignal() {}
