#pragma once

#include <string>
#include <vector>

#include "harness/temporary_folder.h"
#include "harness/tool_process.h"

// The simulated marketplace (tools/marketplace.py) running on a loopback port,
// with what it received, for the tests and the benchmark. It ends with this object.
class MarketplaceServer {
 public:
  struct Request {
    double seconds = 0;  // when it arrived, on the monotonic clock
    std::string method;
    std::string path;
    bool tls = false;
    std::string session;
    std::string event;
    std::string user;
    std::string price;  // as the page writes it, e.g. 125,50
  };

  // `options` are the simulator's command-line switches.
  explicit MarketplaceServer(const std::vector<std::string>& options = {});

  // localhost:PORT, the marketplace host to point the window at.
  [[nodiscard]] std::string Host() const { return "localhost:" + std::to_string(port_); }
  [[nodiscard]] int Port() const { return port_; }
  [[nodiscard]] const std::string& CertificateFile() const { return certificate_; }
  [[nodiscard]] int Pid() const { return process_.Pid(); }
  // Where it writes down each request, one tab-separated line each.
  [[nodiscard]] const std::string& LogFile() const { return log_; }
  [[nodiscard]] std::vector<Request> Requests() const;
  [[nodiscard]] std::vector<Request> RequestsWithEvent(const std::string& event) const;

 private:
  // In this order: the process ends before its folder goes.
  TemporaryFolder folder_{"velmora-market"};
  std::string log_ = folder_.Path() + "/requests.log";
  ToolProcess process_;
  int port_;
  std::string certificate_;
};
