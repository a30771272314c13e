/*
 * Starts the marketplace simulator, learns its port and certificate from its READY line, and turns
 * its request log into Request values. The log is read afresh at every call, so a result shows
 * what had been written by then.
 */
#include "harness/marketplace_server.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "harness/certificate_trust.h"

MarketplaceServer::MarketplaceServer(const std::vector<std::string>& options)
    : process_("marketplace",
               [&] {
                 // The platform's certificate arguments come first, then the log file, then the
                 // caller's switches.
                 std::vector<std::string> arguments = SimulatorCertificateArguments();
                 arguments.insert(arguments.end(), {"--log", log_});
                 arguments.insert(arguments.end(), options.begin(), options.end());
                 return arguments;
               }()),
      port_(std::stoi(process_.Announced("port"))),
      certificate_(process_.Announced("cert")) {}

std::vector<MarketplaceServer::Request> MarketplaceServer::Requests() const {
  std::vector<Request> requests;
  std::ifstream log(log_);
  std::string line;
  while (std::getline(log, line)) {
    std::vector<std::string> fields;
    std::istringstream columns(line);
    std::string field;
    while (std::getline(columns, field, '\t')) {
      fields.push_back(field);
    }
    // The eight columns are the fields of Request in order, with "1" for tls; a line with any
    // other number of them, such as one cut short, is left out.
    if (fields.size() == 8) {
      requests.push_back(
          {std::stod(fields[0]), fields[1], fields[2], fields[3] == "1", fields[4], fields[5], fields[6], fields[7]});
    }
  }
  return requests;
}

std::vector<MarketplaceServer::Request> MarketplaceServer::RequestsWithEvent(const std::string& event) const {
  std::vector<Request> matching;
  for (auto& request : Requests()) {
    if (request.event == event) {
      matching.push_back(request);
    }
  }
  return matching;
}
