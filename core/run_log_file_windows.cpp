#include <windows.h>

#include <climits>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/run_log_file.h"
#include "core/wide_text.h"
#include "core/windows_handle.h"

// No owner check as on POSIX: Windows has no twin of a file's owning user that
// says the same. The record's folder is under %LOCALAPPDATA%, whose ACL lets no
// other user in; what is checked here is what that does not cover: links,
// junctions, devices and pipes in the record's place.

namespace {

namespace fs = std::filesystem;

// Why something cannot be used; empty when it can.
using Refusal = std::string;

// Two bytes far past any size the record reaches, locked by the window moving the
// file aside and by the one writing a line: Windows' locks keep every other
// handle off the bytes they cover, so one on the lines would stop the readers.
constexpr DWORD kLocksHigh = 0x40000000;
constexpr DWORD kMoverByte = 0;
constexpr DWORD kWriterByte = 1;

// A window holds the writer's byte for one write alone; one that holds it longer
// is stuck, and the line is given up rather than the cycle kept waiting.
constexpr ULONGLONG kMaxWriterWaitMs = 1000;

OVERLAPPED LockedByte(DWORD byte) {
  OVERLAPPED at{};
  at.Offset = byte;
  at.OffsetHigh = kLocksHigh;
  return at;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A name Windows takes for a device in any folder: "NUL", "con.log", "COM1 ",
// "LPT²".
bool IsDeviceName(std::string_view name) {
  std::string stem(name.substr(0, name.find_first_of(".:")));
  while (!stem.empty() && stem.back() == ' ') {
    stem.pop_back();
  }
  for (char& c : stem) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" || stem == "CONOUT$") {
    return true;
  }
  if (!stem.starts_with("COM") && !stem.starts_with("LPT")) {
    return false;
  }
  const std::string_view number = std::string_view(stem).substr(3);
  return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "¹" || number == "²" ||
         number == "³";
}

// Only a file in a folder on a drive, "C:\…\velmora.log", each name in it a
// plain one: a relative path hangs on the current folder, the other forms
// ("\\.\", "\\?\", "\\server\") and the names of devices (NUL, CON, COM1) reach
// devices and pipes, a colon names a stream, and a name ending in a dot or a
// space is not the one Windows opens.
Refusal Unfit(const std::string& path) {
  const std::size_t last = path.find_last_of("\\/");
  const bool on_a_drive =
      path.size() > 3 && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z') && path[1] == ':' && IsSeparator(path[2]);
  if (!on_a_drive || last <= 2 || last + 1 == path.size()) {
    return "it is not a file in a folder on a drive (C:\\…\\velmora.log)";
  }
  std::size_t start = 3;
  while (start < path.size()) {
    const std::size_t end = std::min(path.find_first_of("\\/", start), path.size());
    const std::string_view name = std::string_view(path).substr(start, end - start);
    if (name == "." || name == ".." || name.find(':') != std::string_view::npos || name.find('\0') != name.npos ||
        (!name.empty() && (name.back() == '.' || name.back() == ' ')) || IsDeviceName(name)) {
      return "\"" + std::string(name) + "\" is a device's name or no plain name of a file";
    }
    start = end + 1;
  }
  return {};
}

// Why the open `handle` is not a plain folder (or file) on a disk. A link, a
// junction or any other reparse point is opened as itself and refused here.
Refusal NotPlain(HANDLE handle, bool folder) {
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    return "it is a device or a pipe";
  }
  FILE_ATTRIBUTE_TAG_INFO info{};
  if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &info, sizeof info)) {
    return SystemErrorText(GetLastError());
  }
  if ((info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return "it is a link or a junction, which is never followed";
  }
  if (((info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) != folder) {
    return folder ? "it is no folder" : "it is a folder";
  }
  return {};
}

// The folder's parent as the path has it (a link there is the user's own
// choice); the folder itself made when missing and never reached through a link.
// It is held open without FILE_SHARE_DELETE, so nothing can move it away and put
// a link in its place before the file is opened in it.
OwnedHandle OpenFolder(const std::string& folder, const std::wstring& wide, Refusal& why) {
  std::error_code ignored;
  fs::create_directories(fs::path(wide).parent_path(), ignored);
  if (!CreateDirectoryW(wide.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    why = folder + ": " + SystemErrorText(GetLastError());
    return {};
  }
  OwnedHandle opened(CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!opened.IsOpen()) {
    why = folder + ": " + SystemErrorText(GetLastError());
    return {};
  }
  if (Refusal refused = NotPlain(opened.Get(), true); !refused.empty()) {
    why = folder + ": " + refused;
    return {};
  }
  return opened;
}

// Appending alone (no FILE_WRITE_DATA): every write goes at the end, none over a
// line written. Read access for LockFileEx; shared with readers, the other windows' writers and
// their MoveFileExW.
OwnedHandle OpenFile(const std::wstring& path, Refusal& why) {
  OwnedHandle file(CreateFileW(path.c_str(), FILE_APPEND_DATA | FILE_READ_DATA | FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.IsOpen()) {
    why = SystemErrorText(GetLastError());
    return {};
  }
  if (Refusal refused = NotPlain(file.Get(), false); !refused.empty()) {
    why = refused;
    return {};
  }
  return file;
}

bool SameFile(HANDLE one, HANDLE other) {
  BY_HANDLE_FILE_INFORMATION first{};
  BY_HANDLE_FILE_INFORMATION second{};
  return GetFileInformationByHandle(one, &first) && GetFileInformationByHandle(other, &second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber && first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

}  // namespace

const char* const kRunLogFolderSetting = "LOCALAPPDATA";

struct RunLogFile::Handles {
  OwnedHandle folder;
  OwnedHandle file;
  std::wstring path;
};

RunLogFile::RunLogFile() : handles_(std::make_unique<Handles>()) {}

RunLogFile::~RunLogFile() = default;

std::string RunLogFile::Open(const std::string& path) {
  if (Refusal unfit = Unfit(path); !unfit.empty()) {
    return unfit;
  }
  handles_->path = WideText(path);
  if (handles_->path.empty()) {
    return "it is not UTF-8";
  }
  const std::size_t last = path.find_last_of("\\/");
  name_ = path.substr(last + 1);
  Refusal why;
  handles_->folder =
      OpenFolder(path.substr(0, last), handles_->path.substr(0, handles_->path.find_last_of(L"\\/")), why);
  return handles_->folder.IsOpen() ? Reopen() : why;
}

std::string RunLogFile::Reopen() {
  Refusal why;
  handles_->file = OpenFile(handles_->path, why);
  LARGE_INTEGER size{};
  size_ = handles_->file.IsOpen() && GetFileSizeEx(handles_->file.Get(), &size)
              ? static_cast<std::uintmax_t>(size.QuadPart)
              : 0;
  return why;
}

std::uintmax_t RunLogFile::Size() const { return size_; }

const std::string& RunLogFile::Name() const { return name_; }

// The file must still be the one in the folder under its name.
bool RunLogFile::MoveAside() {
  const OwnedHandle file = std::move(handles_->file);
  OVERLAPPED mover = LockedByte(kMoverByte);
  if (!LockFileEx(file.Get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &mover)) {
    return true;
  }
  bool moved = true;
  if (OwnedHandle now(CreateFileW(handles_->path.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
      now.IsOpen() && SameFile(now.Get(), file.Get())) {
    now.Close();
    moved = MoveFileExW(handles_->path.c_str(), (handles_->path + L".1").c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  }
  UnlockFileEx(file.Get(), 0, 1, 0, &mover);
  return moved;
}

// An append is not one step on every file system (nor under Wine): without the
// writer's byte, two windows' lines could land at the same place.
std::string RunLogFile::Append(std::string_view line) const {
  const HANDLE file = handles_->file.Get();
  OVERLAPPED writer = LockedByte(kWriterByte);
  const ULONGLONG deadline = GetTickCount64() + kMaxWriterWaitMs;
  while (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &writer)) {
    if (const DWORD error = GetLastError(); error != ERROR_LOCK_VIOLATION) {
      return SystemErrorText(error);
    }
    if (GetTickCount64() >= deadline) {
      return "another window has been writing to it for a second";
    }
    Sleep(1);
  }
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  UnlockFileEx(file, 0, 1, 0, &writer);
  return {};
}
