// WebView2.h includes <EventToken.h> by the Windows SDK's spelling; MinGW-w64
// has the same declarations under a lower-case name.
#pragma once
#include <eventtoken.h>
