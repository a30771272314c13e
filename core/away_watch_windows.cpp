#include "core/away_watch.h"

#include <windows.h>

// The tick count goes on through a sleep (QueryUnbiasedInterruptTime would not);
// its steps of 10 to 16 ms are far below the pace.
AwayWatch::Clock AwayWatch::Now() { return std::chrono::milliseconds(GetTickCount64()); }
