#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string_view>

// The seconds an error answer's Retry-After header asks a client to wait before
// asking again: a count of seconds ("120"), or a date ("Wed, 16 Dec 2026 10:00:00
// GMT") taken against `now`; a date already past asks for no wait. Nothing for a
// value that is neither: a page may send anything.
[[nodiscard]] std::optional<std::uint64_t> ParseRetryAfter(std::string_view value, std::time_t now);
