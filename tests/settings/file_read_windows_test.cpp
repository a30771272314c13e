#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "settings/file_read.h"
#include "tests/settings/folder_test.h"

namespace {

using FileReadWindows = FolderTest;

// What a read of `path` gives, or "<waited>" when it does not return within a
// generous bound (the thread is then left to the process's end).
std::string ReadWithin(const std::string& path) {
  auto result = std::make_shared<std::promise<std::optional<std::string>>>();
  std::future<std::optional<std::string>> read = result->get_future();
  std::thread([path, result] { result->set_value(ReadFileBytes(path)); }).detach();
  if (read.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    return "<waited>";
  }
  return read.get().value_or("<refused>");
}

// Only a file on the disk is read: a pipe with no writer, a device or a folder
// in its place is refused at once.
TEST_F(FileReadWindows, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
  const std::wstring pipe_name = L"\\\\.\\pipe\\velmora-test-" + std::to_wstring(GetCurrentProcessId());
  const HANDLE pipe =
      CreateNamedPipeW(pipe_name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadWithin("\\\\.\\pipe\\velmora-test-" + std::to_string(GetCurrentProcessId())), "<refused>");
  CloseHandle(pipe);
  for (const std::string& other : {std::string("NUL"), std::string("\\\\.\\NUL"), std::string("CONIN$"), folder}) {
    EXPECT_EQ(ReadWithin(other), "<refused>") << other;
  }
  EXPECT_EQ(ReadWithin(folder + "\\none.ini"), "<refused>");
}

}  // namespace
