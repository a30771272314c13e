/*
 * Starts the proxy tool with its target, delay and log file, takes its port from the READY line,
 * and reads connection times back from the log.
 */
#include "harness/latency_proxy.h"

#include <fstream>

LatencyProxy::LatencyProxy(int server_port, double round_trip_ms)
    : process_("latency_proxy",
               {"--to", std::to_string(server_port), "--rtt", std::to_string(round_trip_ms), "--log", log_}),
      port_(std::stoi(process_.Announced("port"))) {}

std::vector<double> LatencyProxy::Connections() const {
  std::vector<double> opened;
  std::ifstream log(log_);
  double seconds = 0;
  std::string what;
  // Takes a number and a word at a time, and ends at the first pair that does not parse.
  while (log >> seconds >> what) {
    opened.push_back(seconds);
  }
  return opened;
}
