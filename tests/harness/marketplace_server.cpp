/*
 * Runs the simulated marketplace as a child process and reads back what it logged. The constructor
 * makes a temporary folder, starts the server with two pipes and waits for its first output line,
 * which gives the port and the certificate. The request methods parse the log file afresh on each
 * call, and the destructor ends the child before it removes the folder.
 */
#include "tests/harness/marketplace_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

MarketplaceServer::MarketplaceServer(std::vector<std::string> options) {
  char folder_template[] = "/tmp/velmora-market-XXXXXX";
  if (!mkdtemp(folder_template)) {
    throw std::runtime_error("cannot make a folder for the marketplace");
  }
  folder_ = folder_template;
  log_ = folder_ + "/requests.log";

  std::vector<std::string> arguments = {PYTHON3, MARKETPLACE_SERVER, "--log", log_};
  arguments.insert(arguments.end(), options.begin(), options.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of arguments, so that vector must stay unchanged until
  // execv.
  for (auto& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);

  int to_child[2];
  int from_child[2];
  // Close-on-exec drops the pipe ends at execv; the copies that dup2 makes lack the flag and
  // remain as the server's standard input and output.
  if (pipe2(to_child, O_CLOEXEC) != 0 || pipe2(from_child, O_CLOEXEC) != 0) {
    throw std::runtime_error("cannot make pipes for the marketplace");
  }
  pid_ = fork();
  if (pid_ == 0) {
    dup2(to_child[0], STDIN_FILENO);
    dup2(from_child[1], STDOUT_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(to_child[0]);
  // With the parent's copy of the write end closed, the read below meets end of file if the child
  // exits without a line, instead of waiting forever.
  close(from_child[1]);
  stdin_fd_ = to_child[1];

  std::string line;
  char c = 0;
  while (read(from_child[0], &c, 1) == 1 && c != '\n') {
    line += c;
  }
  close(from_child[0]);
  std::istringstream words(line);
  std::string word;
  while (words >> word) {
    if (word.starts_with("port=")) {
      port_ = std::stoi(word.substr(5));
    } else if (word.starts_with("cert=")) {
      certificate_ = word.substr(5);
    }
  }
  if (port_ == 0) {
    throw std::runtime_error("the marketplace did not start: " + line);
  }
}

MarketplaceServer::~MarketplaceServer() {
  // The end of its standard input is the server's cue to finish. waitpid blocks until it has, so
  // the close must come first.
  close(stdin_fd_);
  if (pid_ > 0) {
    waitpid(pid_, nullptr, 0);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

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
    // A line that does not split into exactly eight columns is left out.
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
