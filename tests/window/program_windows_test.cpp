// velmora.exe itself, as a user meets it on Windows: started as a program of its
// own and worked through its windows from outside, the way the system delivers a
// user's typing and clicks.

#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/wide_text.h"
#include "settings/settings_store.h"

namespace {

using namespace std::chrono_literals;

// Wine's first start of a program in a new prefix is slow on a busy machine.
constexpr auto kPatience = 180s;
constexpr auto kPatienceMs = static_cast<DWORD>(kPatience / 1ms);

// Asked of the control itself: GetWindowTextW gives only the caption the system
// keeps for a window of another process, which an edit field's text is not.
std::string TextOf(HWND window) {
  // A program that hangs makes the answer empty rather than the test wait for ever.
  constexpr UINT kAnswerMs = 10000;
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &length)) {
    return {};
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                           kAnswerMs, &copied)) {
    return {};
  }
  text.resize(std::min<std::size_t>(copied, length));
  return Utf8Text(text);
}

std::string ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return Utf8Text(name);
}

std::vector<HWND> VisibleTopLevelWindowsOf(DWORD process) {
  struct Search {
    DWORD process;
    std::vector<HWND> found;
  } search{process, {}};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s.process && IsWindowVisible(window)) {
          s.found.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(
      parent,
      [](HWND window, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

HWND ChildWithText(HWND parent, const std::string& text) {
  for (HWND child : ChildrenOf(parent)) {
    if (TextOf(child) == text) {
      return child;
    }
  }
  return nullptr;
}

// What the system sends a button's parent when the user clicks it.
void Click(HWND button) {
  PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

std::filesystem::path LocalAppData() {
  PWSTR folder = nullptr;
  std::filesystem::path path;
  if (SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder) == S_OK) {
    path = folder;
  }
  CoTaskMemFree(folder);
  return path;
}

class Program : public testing::Test {
 protected:
  void SetUp() override {
    const char* program = std::getenv("VELMORA_PROGRAM");
    ASSERT_TRUE(program) << "VELMORA_PROGRAM names velmora.exe";
    settings_ = LocalAppData() / L"Velmora.ini";
    ASSERT_FALSE(settings_.empty());
    std::filesystem::remove(settings_);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    std::wstring command = L"\"" + WideText(program) + L"\"";
    ASSERT_TRUE(
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_));
    ASSERT_TRUE(WaitFor([&] {
      // The error box has the window's title too.
      for (HWND window : VisibleTopLevelWindowsOf(process_.dwProcessId)) {
        if (TextOf(window) == kTitle && ChildWithText(window, "Başlat")) {
          frame_ = window;
        }
      }
      return frame_ != nullptr;
    })) << "no window";
    // Wine has no WebView2 runtime: the window says so as it opens.
    DismissNoRuntimeBox();
  }

  void TearDown() override {
    if (process_.hProcess) {
      if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 1);
        // Gone, and its claim on the settings file with it, before the next start.
        WaitForSingleObject(process_.hProcess, kPatienceMs);
      }
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
  }

  // The program's one visible top-level window other than its main one: a box.
  HWND WaitForBox() {
    HWND box = nullptr;
    WaitFor([&] {
      for (HWND window : VisibleTopLevelWindowsOf(process_.dwProcessId)) {
        if (window != frame_) {
          box = window;
        }
      }
      return box != nullptr;
    });
    return box;
  }

  // The error box saying that there is no WebView2 runtime, answered with OK;
  // the window stays, its button as it was.
  void DismissNoRuntimeBox() {
    HWND box = WaitForBox();
    ASSERT_TRUE(box) << "no box";
    EXPECT_EQ(TextOf(box), kTitle);
    EXPECT_NE(AllTextsOf(box).find("Microsoft Edge WebView2 Runtime"), std::string::npos) << AllTextsOf(box);
    HWND ok = ChildWithText(box, "OK");
    ASSERT_TRUE(ok) << AllTextsOf(box);
    Click(ok);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
    EXPECT_TRUE(ChildWithText(frame_, "Başlat"));
    EXPECT_EQ(WaitForSingleObject(process_.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  }

  std::string AllTextsOf(HWND window) {
    std::string texts = TextOf(window);
    for (HWND child : ChildrenOf(window)) {
      texts += "\n" + TextOf(child);
    }
    return texts;
  }

  // Until `done` holds, kPatience at most. The program's end, which none of its
  // windows outlives, ends the wait at once; else `done` is looked at again as
  // soon as the program has had a moment to answer.
  bool WaitFor(const std::function<bool()>& done) {
    constexpr DWORD kLookAgainMs = 50;
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) {
        return false;
      }
      if (WaitForSingleObject(process_.hProcess, kLookAgainMs) == WAIT_OBJECT_0) {
        return done();
      }
    }
    return true;
  }

  bool Ended() { return WaitForSingleObject(process_.hProcess, kPatienceMs) == WAIT_OBJECT_0; }

  static constexpr const char* kTitle = "www.velmora-pazar.com.tr otomatik teklif";
  std::filesystem::path settings_;
  PROCESS_INFORMATION process_{};
  HWND frame_ = nullptr;
};

// The fonts are the window tests' (window_windows_test.cpp): a font is the
// drawing process's own.
TEST_F(Program, OpensWithTheVersionFromItsOwnResource) {
  EXPECT_TRUE(ChildWithText(frame_, "Hazır   ver:1.0.1.3"));
  for (const char* text : {"Ürün Adresi", "Kullanıcı", "Şifre", "Bekle", "Limit"}) {
    EXPECT_TRUE(ChildWithText(frame_, text)) << text;
  }
}

TEST_F(Program, StartSaysAgainInTheErrorBoxThatThereIsNoWebView2RuntimeAndTheWindowStays) {
  Click(ChildWithText(frame_, "Başlat"));
  DismissNoRuntimeBox();
}

TEST_F(Program, YesAtTheCloseQuestionWritesTheFiveFieldsThePasswordProtected) {
  std::vector<HWND> fields;
  for (HWND child : ChildrenOf(frame_)) {
    if (ClassOf(child) == "Edit") {
      fields.push_back(child);
    }
  }
  ASSERT_EQ(fields.size(), 5u);
  const std::string password = "gizli-Şifre1";
  for (HWND field : fields) {
    const std::string text = TextOf(field);
    const bool is_password = (GetWindowLongW(field, GWL_STYLE) & ES_PASSWORD) != 0;
    if (is_password) {
      EXPECT_EQ(SendMessageW(field, EM_GETPASSWORDCHAR, 0, 0), L'*');
    }
    // The defaults tell the fields apart: the wait 10, the address http://, the limit 0.
    const std::string typed = is_password         ? password
                              : text == "10"      ? "15"
                              : text == "http://" ? "https://www.velmora-pazar.com.tr/urun/4711"
                              : text == "0"       ? "125,50"
                                                  : "kullanıcı-ğ";
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(WideText(typed).c_str()));
  }
  PostMessageW(frame_, WM_CLOSE, 0, 0);
  HWND question = WaitForBox();
  ASSERT_TRUE(question);
  EXPECT_EQ(TextOf(question), "Warning");
  EXPECT_NE(AllTextsOf(question).find("Ayarları kaydetmek ister misiniz?"), std::string::npos);
  HWND yes = ChildWithText(question, "&Yes");
  ASSERT_TRUE(yes) << AllTextsOf(question);
  Click(yes);
  ASSERT_TRUE(Ended());
  DWORD status = 1;
  GetExitCodeProcess(process_.hProcess, &status);
  EXPECT_EQ(status, 0u);

  std::ifstream file(settings_, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(bytes.empty());
  // Not in the clear in any encoding the file could hold it in.
  const std::wstring wide_password = WideText(password);
  const std::string utf16(reinterpret_cast<const char*>(wide_password.data()), wide_password.size() * sizeof(wchar_t));
  EXPECT_EQ(bytes.find(password), std::string::npos);
  EXPECT_EQ(bytes.find(utf16), std::string::npos);
  EXPECT_EQ(bytes.find("gizli"), std::string::npos);

  // Windows' own profile functions find the section and keys.
  wchar_t wait[64] = {};
  GetPrivateProfileStringW(L"Velmora", L"Bekle", L"", wait, 64, settings_.c_str());
  EXPECT_STREQ(wait, L"15");

  StoredTexts texts;
  EXPECT_FALSE(ReadStoredFields(Utf8Text(settings_.wstring()), texts));
  EXPECT_EQ(texts[StoredField::Wait], "15");
  EXPECT_EQ(texts[StoredField::Address], "https://www.velmora-pazar.com.tr/urun/4711");
  EXPECT_EQ(texts[StoredField::Limit], "125,50");
  EXPECT_EQ(texts[StoredField::User], "kullanıcı-ğ");
  EXPECT_EQ(texts[StoredField::Password], password);
}

}  // namespace
