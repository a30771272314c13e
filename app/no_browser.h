#pragma once

#include <string>

#include "browser/browser_view.h"

// Stands where the browser would be on a computer that cannot show the
// marketplace's pages: the control says so, the port opens nothing, and a run
// asked for is refused with `why`.
[[nodiscard]] BrowserView MakeNoBrowser(wxWindow* parent, std::string why);
