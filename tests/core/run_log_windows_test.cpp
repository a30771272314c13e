#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/run_log.h"
#include "tests/core/run_log_fixture.h"

namespace {

namespace fs = std::filesystem;

// Standard error after two writes of `log`: it must say once why nothing is
// recorded.
void ExpectRefusedOnce(const RunLog& log, const std::string& path) {
  testing::internal::CaptureStderr();
  log.Write("Hazır");
  log.Write("Hazır");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_TRUE(said.starts_with("velmora: the runs are not recorded in " + path + ": ")) << said;
}

// A junction (a mount point reparse point) at `place`, an empty folder, to
// `target`: what mklink /J makes.
bool MakeJunction(const std::wstring& place, const std::wstring& target) {
  if (!CreateDirectoryW(place.c_str(), nullptr)) {
    return false;
  }
  const HANDLE folder = CreateFileW(place.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (folder == INVALID_HANDLE_VALUE) {
    return false;
  }
  // REPARSE_DATA_BUFFER's mount point form: the tag, the length of what follows,
  // a reserved word, the offsets and lengths of the substitute and print names,
  // then both names, each ended by a null.
  const std::wstring substitute = L"\\??\\" + target;
  std::vector<wchar_t> names(substitute.begin(), substitute.end());
  names.push_back(L'\0');
  names.insert(names.end(), target.begin(), target.end());
  names.push_back(L'\0');
  const auto bytes = [](std::size_t characters) { return static_cast<USHORT>(characters * sizeof(wchar_t)); };
  const USHORT header[] = {0, bytes(substitute.size()), bytes(substitute.size() + 1), bytes(target.size())};
  const USHORT data_length = static_cast<USHORT>(sizeof header + names.size() * sizeof(wchar_t));
  std::vector<char> buffer(8 + data_length);
  const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
  std::memcpy(buffer.data(), &tag, sizeof tag);
  std::memcpy(buffer.data() + 4, &data_length, sizeof data_length);
  std::memcpy(buffer.data() + 8, header, sizeof header);
  std::memcpy(buffer.data() + 8 + sizeof header, names.data(), names.size() * sizeof(wchar_t));
  DWORD returned = 0;
  const bool made = DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, buffer.data(), static_cast<DWORD>(buffer.size()),
                                    nullptr, 0, &returned, nullptr);
  CloseHandle(folder);
  return made;
}

enum class Link { kFolderSymbolic, kFolderJunction, kFileSymbolic };

class RunLogLinkTest : public RunLogTest, public testing::WithParamInterface<Link> {};

// A link in the place of the folder or the file is refused, never followed:
// nothing is written where it leads.
TEST_P(RunLogLinkTest, ALinkInTheRecordsPlaceIsRefused) {
  const TemporaryFolder scratch;
  const fs::path elsewhere = fs::path(scratch.Path()) / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directories(folder);
  const bool at_folder = GetParam() != Link::kFileSymbolic;
  const std::wstring place = fs::path(at_folder ? folder : file).make_preferred().wstring();
  if (at_folder) {
    fs::remove(folder);
  }
  constexpr DWORD kUnprivileged = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
  bool made = false;
  switch (GetParam()) {
    case Link::kFolderSymbolic:
      made =
          CreateSymbolicLinkW(place.c_str(), elsewhere.wstring().c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY | kUnprivileged);
      break;
    case Link::kFolderJunction:
      made = MakeJunction(place, elsewhere.wstring());
      break;
    case Link::kFileSymbolic:
      made = CreateSymbolicLinkW(place.c_str(), (elsewhere / "x").wstring().c_str(), kUnprivileged);
      break;
  }
  const DWORD error = GetLastError();
  // Wine 8 answers CreateSymbolicLinkW with success and makes nothing, and
  // FSCTL_SET_REPARSE_POINT with ERROR_NOT_SUPPORTED.
  const DWORD attributes = GetFileAttributesW(place.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    GTEST_SKIP() << "this system made no link at " << fs::path(place).string() << " (the call answered "
                 << (made ? std::string("success") : "error " + std::to_string(error))
                 << "), so there is nothing to refuse";
  }
  ExpectRefusedOnce(log, file);
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

INSTANTIATE_TEST_SUITE_P(Places, RunLogLinkTest,
                         testing::Values(Link::kFolderSymbolic, Link::kFolderJunction, Link::kFileSymbolic));

// Names that Windows opens as a device in any folder, the device and pipe
// namespaces, a stream and a relative path: none is opened as the record.
TEST_F(RunLogTest, ADeviceOrAnythingButAFileOnADriveIsRefused) {
  const std::string paths[] = {
      folder + "\\NUL",
      folder + "\\CON",
      folder + "\\com1.log",
      folder + "\\LPT1 ",
      folder + "\\NUL\\x",
      "\\\\.\\NUL",
      "\\\\.\\pipe\\velmora",
      "\\\\?\\" + file,
      "//./NUL",
      file + ":hidden",
      "NUL",
      "velmora.log",
      folder + "\\conin$",
      folder + "\\velmora.log.",
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    ExpectRefusedOnce(RunLog(path, FixedTime), path);
  }
  EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
