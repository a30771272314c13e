#pragma once

#include <map>
#include <string>
#include <vector>

// One of our Python tools (tools/NAME.py) running as a child process that ends
// with this object: its standard input is ours, and it exits when that closes.
// A tool announces itself with a first line "READY key=value ...".
class ToolProcess {
 public:
  ToolProcess(const std::string& tool, const std::vector<std::string>& arguments);
  ToolProcess(const ToolProcess&) = delete;
  ToolProcess& operator=(const ToolProcess&) = delete;
  ~ToolProcess();

  [[nodiscard]] int Pid() const { return pid_; }
  // A value of the READY line; empty when the line has no such key.
  [[nodiscard]] std::string Announced(const std::string& key) const;

 private:
  int pid_ = -1;
  int stdin_fd_ = -1;
  std::map<std::string, std::string> announced_;
};
