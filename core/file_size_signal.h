#pragma once

// Makes a write past the file-size limit (ulimit -f) fail with an error that the
// writer reports, rather than end the process with a signal. Every program calls
// it once at start-up.
void IgnoreFileSizeSignal();
