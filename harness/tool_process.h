#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One of our Python tools (tools/NAME.py) running as a child process that ends
// with this object: its standard input is ours, and it exits when that closes.
// A tool announces itself with a first line "READY key=value ...". On Debian the
// tools are the source tree's and Python is the build's; a Windows test program
// runs where neither path means anything, and is told both through the
// environment (VELMORA_TOOLS, the tools/ folder, and VELMORA_PYTHON).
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
  // Parses the READY line, throwing when the tool said something else.
  void ReadAnnouncement(const std::string& tool, const std::string& line);

  int pid_ = -1;
  // The child's standard input (a descriptor, or a handle on Windows) and, on
  // Windows, the process handle.
  std::intptr_t input_ = -1;
  std::intptr_t process_ = -1;
  std::map<std::string, std::string> announced_;
};
