#pragma once

#include <string>
#include <vector>

#include "harness/temporary_folder.h"
#include "harness/tool_process.h"

// A latency proxy (tools/latency_proxy.py) in front of a server on this machine:
// every byte crosses it half a round trip later in each direction, and each new
// connection pays one more round trip first, as on a real network.
class LatencyProxy {
 public:
  LatencyProxy(int server_port, double round_trip_ms);

  // localhost:PORT, to point the window at instead of the server.
  [[nodiscard]] std::string Host() const { return "localhost:" + std::to_string(port_); }
  // When each connection was opened, on the monotonic clock, in seconds.
  [[nodiscard]] std::vector<double> Connections() const;
  [[nodiscard]] int Pid() const { return process_.Pid(); }

 private:
  TemporaryFolder folder_{"velmora-proxy"};
  std::string log_ = folder_.Path() + "/connections.log";
  ToolProcess process_;
  int port_;
};
