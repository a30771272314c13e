#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/wide_text.h"
#include "harness/temporary_folder.h"
#include "settings/atomic_file.h"
#include "settings/password_protection.h"
#include "settings/settings_store.h"
#include "tests/settings/folder_test.h"

namespace {

using PrivateProfile = FolderTest;

// The file as Windows' own profile functions write it: UTF-16 when it starts
// with a UTF-16 byte-order mark, else in the ANSI code page (1254, Turkish, as
// the test runs).
struct ProfileFile {
  const char* name;
  const char* start;
};

void WriteWithWindows(const std::string& file, std::string_view key, const std::string& value) {
  ASSERT_TRUE(
      WritePrivateProfileStringW(L"Velmora", WideText(key).c_str(), WideText(value).c_str(), WideText(file).c_str()))
      << key;
}

std::string ReadWithWindows(const std::string& file, std::string_view key) {
  wchar_t value[4096];
  const DWORD length =
      GetPrivateProfileStringW(L"Velmora", WideText(key).c_str(), L"<missing>", value, 4096, WideText(file).c_str());
  return Utf8Text(std::wstring_view(value, length));
}

TEST_F(PrivateProfile, AFileWindowsWroteIsReadAndWrittenBackByteForByte) {
  ASSERT_EQ(GetACP(), 1254u) << "the ANSI code page is not the Turkish one";
  for (const ProfileFile& kind : {ProfileFile{"utf16.ini", "\xFF\xFE"}, ProfileFile{"ansi.ini", ""}}) {
    SCOPED_TRACE(kind.name);
    const std::string file = folder + "\\" + kind.name;
    ReplaceFile(file, kind.start);
    StoredTexts written;
    written[StoredField::Wait] = "15";
    written[StoredField::Address] = "http://örnek.com.tr/ürün?no=5";
    written[StoredField::Limit] = "12,5";
    written[StoredField::User] = "Işıl Şahin";
    for (const StoredFieldInfo& info : kStoredFields) {
      WriteWithWindows(file, info.key,
                       info.field == StoredField::Password ? ProtectPassword("gizli", file) : written[info.field]);
    }
    const std::string windows_bytes = ReadWholeFile(file);
    ASSERT_EQ(windows_bytes.starts_with("\xFF\xFE"), kind.start[0] != '\0');
    StoredTexts read;
    EXPECT_EQ(ReadStoredFields(file, read), std::nullopt);
    for (const StoredFieldInfo& info : kStoredFields) {
      EXPECT_EQ(read[info.field], info.field == StoredField::Password ? "gizli" : written[info.field]) << info.key;
    }

    // Written back unchanged, by our writer: not a byte moves.
    StoredFieldSet password;
    password.Add(StoredField::Password);
    WriteStoredFields(file, read, password);
    EXPECT_EQ(ReadWholeFile(file), windows_bytes);

    // What our writer changed, Windows reads back. (A line written anew is UTF-8,
    // which Windows reads in an ANSI file as code page 1254: values of ASCII alone
    // here; the other test writes letters beyond it into a UTF-16 file.)
    read[StoredField::Wait] = "20";
    read[StoredField::Limit] = "7";
    WriteStoredFields(file, read, password);
    for (const StoredFieldInfo& info : kStoredFields) {
      if (info.field != StoredField::Password) {
        EXPECT_EQ(ReadWithWindows(file, info.key), read[info.field]) << info.key;
      }
    }
  }
}

// Values with letters of Turkish that our writer puts into a UTF-16 file, Windows
// reads as we wrote them, and the password as sealed.
TEST_F(PrivateProfile, WindowsReadsWhatWeWroteIntoAUtf16File) {
  const std::string file = folder + "\\Velmora.ini";
  ReplaceFile(file, "\xFF\xFE");
  StoredTexts ours;
  ours[StoredField::Wait] = "30";
  ours[StoredField::Address] = "http://örnek.com.tr/çağrı?ş=ğ";
  ours[StoredField::Limit] = "1.250";
  ours[StoredField::User] = "Ayşe Öztürk İnce";
  ours[StoredField::Password] = "gizli";
  WriteStoredFields(file, ours);
  for (const StoredFieldInfo& info : kStoredFields) {
    if (info.field == StoredField::Password) {
      const std::string stored = ReadWithWindows(file, info.key);
      EXPECT_TRUE(IsSealed(stored)) << stored;
      EXPECT_EQ(UnprotectPassword(stored, file).password, "gizli");
    } else {
      EXPECT_EQ(ReadWithWindows(file, info.key), ours[info.field]) << info.key;
    }
  }
}

}  // namespace
