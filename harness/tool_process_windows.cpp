/*
 * Starts a Python tool with pipes for its input and output, waits for its first line, and ends it
 * by closing its input and waiting for it. Windows takes a single command line instead of a list
 * of arguments, so each one is quoted to come out whole on the other side. The constructor keeps
 * the process handle and the input's write end, which End() closes.
 */
#include <windows.h>

#include <cstdlib>
#include <stdexcept>

#include "core/wide_text.h"
#include "harness/environment.h"
#include "harness/tool_process.h"

namespace {

// One argument as CommandLineToArgvW reads it back: quoted, with the backslashes
// before a quote (or the closing one) doubled.
std::wstring Quoted(const std::wstring& argument) {
  // For example, a\"b becomes "a\\\"b": one backslash before a quote turns into three, two for
  // itself and one for the quote. Backslashes before other characters stay as they are.
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

HANDLE Handle(std::intptr_t value) { return reinterpret_cast<HANDLE>(value); }

// Closing its input tells the tool to exit.
void End(std::intptr_t input, std::intptr_t process) {
  CloseHandle(Handle(input));
  WaitForSingleObject(Handle(process), INFINITE);
  CloseHandle(Handle(process));
}

}  // namespace

ToolProcess::ToolProcess(const std::string& tool, const std::vector<std::string>& arguments) {
  const char* python = std::getenv("VELMORA_PYTHON");
  std::wstring command =
      Quoted(WideText(python && *python ? python : "python")) + L" " +
      Quoted(WideText(RequiredEnvironment("VELMORA_TOOLS", "the folder of the test's tools") + "/" + tool + ".py"));
  for (const std::string& argument : arguments) {
    command += L" " + Quoted(WideText(argument));
  }

  // The TRUE makes all four pipe ends inheritable, which the child's two need to be.
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE to_child_read = nullptr, to_child = nullptr, from_child = nullptr, from_child_write = nullptr;
  if (!CreatePipe(&to_child_read, &to_child, &inherited, 0) ||
      !CreatePipe(&from_child, &from_child_write, &inherited, 0)) {
    throw std::runtime_error("cannot make pipes for " + tool);
  }
  // Our ends stay ours.
  SetHandleInformation(to_child, HANDLE_FLAG_INHERIT, 0);
  // If the child inherited the write end of its own input, that input would never end when this
  // side closes it, and End() would wait forever.
  SetHandleInformation(from_child, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = to_child_read;
  startup.hStdOutput = from_child_write;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  const bool started =
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  // The child has its own copies now. With this side's copy of the output's write end still open,
  // the reading loop below could not notice a tool that exits without a word.
  CloseHandle(to_child_read);
  CloseHandle(from_child_write);
  if (!started) {
    const DWORD error = GetLastError();
    CloseHandle(to_child);
    CloseHandle(from_child);
    throw std::runtime_error(tool + " did not start: " + SystemErrorText(error));
  }
  CloseHandle(process.hThread);
  pid_ = static_cast<int>(process.dwProcessId);
  process_ = reinterpret_cast<std::intptr_t>(process.hProcess);
  input_ = reinterpret_cast<std::intptr_t>(to_child);

  std::string line;
  char c = 0;
  DWORD read = 0;
  while (ReadFile(from_child, &c, 1, &read, nullptr) && read == 1 && c != '\n') {
    // Python ends its lines with \r\n on Windows when it writes text; without this the last value
    // of the READY line would carry the \r.
    if (c != '\r') {
      line += c;
    }
  }
  CloseHandle(from_child);
  try {
    ReadAnnouncement(tool, line);
  } catch (...) {
    // No destructor runs for an object whose constructor throws, so the tool is ended here before
    // the error goes on.
    End(input_, process_);
    throw;
  }
}

ToolProcess::~ToolProcess() { End(input_, process_); }
