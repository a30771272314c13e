#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "core/file_descriptor.h"
#include "harness/bus_service.h"

// logind's manager of the test's own, on the system bus (a private one the test
// points DBUS_SYSTEM_BUS_ADDRESS at): it writes down every inhibitor lock it is
// asked for and hands out a descriptor for each, notes when every copy of that
// descriptor has been closed, and sends PrepareForSleep when the test says.
class FakeLogind {
 public:
  struct Inhibition {
    std::string what;
    std::string who;
    std::string why;
    std::string mode;
    // Every holder has closed the descriptor: the lock is gone.
    bool released = false;
  };

  // `refuse`: every Inhibit is answered with an access-denied error, as logind
  // does for a user the system's policy does not allow it. Returns once the name
  // is taken; throws when it cannot be.
  explicit FakeLogind(bool refuse = false);
  FakeLogind(const FakeLogind&) = delete;
  FakeLogind& operator=(const FakeLogind&) = delete;

  [[nodiscard]] std::vector<Inhibition> Inhibitions() const;
  void EmitPrepareForSleep(bool going_to_sleep) const;

  // Called from the service's thread.
  void MarkReleased(std::size_t index);

 private:
  void Answer(const std::string& method, GVariant* parameters, GDBusMethodInvocation* invocation);

  const bool refuse_;
  mutable std::mutex mutex_;
  std::vector<Inhibition> inhibitions_;
  // The ends kept of the descriptors handed out, closed when released.
  std::vector<FileDescriptor> kept_ends_;
  // Last: it answers calls until it is gone.
  BusService service_;
};
