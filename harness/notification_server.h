#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "harness/bus_service.h"

// A desktop notification service of the test's own on the session bus: it takes
// the service's well-known name and writes down every notification it is asked
// to show.
class NotificationServer {
 public:
  struct Notification {
    std::string app_name;
    std::string summary;
    std::string body;
    // When it arrived, on the monotonic clock (the simulator's too).
    std::chrono::steady_clock::time_point received;
  };

  // Returns once the name is taken; throws when it cannot be.
  NotificationServer();

  [[nodiscard]] std::vector<Notification> Received() const;

 private:
  void Answer(const std::string& method, GVariant* parameters, GDBusMethodInvocation* invocation);

  mutable std::mutex mutex_;
  std::vector<Notification> received_;
  // Last: it answers calls until it is gone.
  BusService service_;
};
