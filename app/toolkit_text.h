#pragma once

#include <wx/string.h>

#include <string_view>

// Our texts are UTF-8; the toolkit's strings are its own. Every text of ours
// reaches the toolkit through here.
[[nodiscard]] inline wxString Utf8(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }
