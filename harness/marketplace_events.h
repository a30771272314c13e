#pragma once

#include <chrono>
#include <string>

#include "harness/event_pump.h"
#include "harness/marketplace_server.h"

// Runs the event loop until a request with `event` has reached the marketplace
// `count` times.
inline bool WaitForEvent(const MarketplaceServer& server, const std::string& event, std::size_t count,
                         std::chrono::milliseconds timeout) {
  return PumpUntil([&] { return server.RequestsWithEvent(event).size() >= count; }, timeout);
}
