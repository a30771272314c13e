/*
 * Starts a Python tool with pipes for its input and output, waits for its first line, and ends it
 * by closing its input and reaping it.
 */
#include "harness/tool_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

ToolProcess::ToolProcess(const std::string& tool, const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {PYTHON3, std::string(TOOLS_FOLDER) + "/" + tool + ".py"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& argument : command) {
    // argv points into the strings of `command`, which must not change from here to execv.
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);

  int to_child[2];
  int from_child[2];
  if (pipe2(to_child, O_CLOEXEC) != 0 || pipe2(from_child, O_CLOEXEC) != 0) {
    throw std::runtime_error("cannot make pipes for " + tool);
  }
  pid_ = fork();
  if (pid_ == 0) {
    // The copies made by dup2 lose the close-on-exec flag, so the tool keeps these two ends and no
    // others.
    dup2(to_child[0], STDIN_FILENO);
    dup2(from_child[1], STDOUT_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(to_child[0]);
  // While this copy was open, the read below would never see the end of the output of a tool that
  // died.
  close(from_child[1]);
  input_ = to_child[1];

  std::string line;
  char c = 0;
  while (read(from_child[0], &c, 1) == 1 && c != '\n') {
    line += c;
  }
  close(from_child[0]);
  try {
    ReadAnnouncement(tool, line);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the child is ended here.
    close(static_cast<int>(input_));
    waitpid(pid_, nullptr, 0);
    throw;
  }
}

ToolProcess::~ToolProcess() {
  close(static_cast<int>(input_));
  waitpid(pid_, nullptr, 0);
}
