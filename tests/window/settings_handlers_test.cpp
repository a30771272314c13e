/*
 * Checks how the window loads, applies and saves its settings, with the password sealed by a key
 * kept in a file beside them. Each test writes the settings file first and then opens the window,
 * because the fields are filled at opening. It then edits fields, closes with a prepared answer to
 * the save question, and compares the file's bytes or opens a second window to see what comes
 * back. Messages to the user are collected in `errors`, while a stored password that cannot be
 * opened is told on the status line.
 */
#include <sys/resource.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>

#include "app/close_question.h"
#include "settings/key_file.h"
#include "settings/password_seal.h"
#include "tests/settings/folder_fixture.h"
#include "tests/window/window_fixture.h"

namespace {

// The window opened over a settings file the test writes first.
class Settings : public WindowTest {
 protected:
  // Opened by each test, once it has written the file it wants.
  void SetUp() override {}

  // Clears an answer that no question used up, so that it cannot answer a question in the next
  // test.
  void TearDown() override {
    SetNextSaveAnswer(std::nullopt);
    WindowTest::TearDown();
  }

  void OpenWith(const std::string& file) {
    WriteSettingsFile(file);
    Open();
  }

  // Asks the window to close, answering the save question; true when it closed.
  bool CloseAnswering(SaveAnswer answer) {
    // Set before Close(), which asks the question before it returns.
    SetNextSaveAnswer(answer);
    if (!form->Close()) {
      return false;
    }
    // Close() only schedules a top-level window for deletion. The pointer is dropped at once, and
    // the event loop is run briefly so that the window is gone before a test opens the next.
    form = nullptr;
    PumpFor(std::chrono::milliseconds(20));
    return true;
  }

  // The order is wait, address, limit, user, password; the expected lists in the tests rely on it.
  std::vector<std::string> Fields() const {
    std::vector<std::string> fields;
    for (const wxTextCtrl* field : {form->TxBekle, form->TxAdres, form->TxLimit, form->TxUser, form->TxPass}) {
      fields.push_back(TForm1::FieldText(field));
    }
    return fields;
  }

  using Texts = std::vector<std::string>;
};

TEST_F(Settings, WithoutAFileTheFieldsTakeTheirDefaultsAndNothingIsWritten) {
  Open();
  EXPECT_EQ(Fields(), (Texts{"10", "http://", "0", "", ""}));
  EXPECT_EQ(form->Timer1.Interval(), 10000u);
  EXPECT_TRUE(errors.empty());
  // Opening alone creates neither a settings file nor a key file.
  EXPECT_TRUE(std::filesystem::is_empty(config_folder));
}

TEST_F(Settings, WhatIsSavedComesBackAtTheNextStartWithThePasswordSealed) {
  WriteSettingsFile("; eski ayarlar\n[Başka]\nx=1\n");
  Open();
  Put(form->TxBekle, "3");
  Put(form->TxAdres, "https://pazar.example/urun.php?id=42");
  Put(form->TxLimit, "150,75");
  Put(form->TxUser, "ayşe");
  Put(form->TxPass, "çok gizli");
  ASSERT_TRUE(CloseAnswering(SaveAnswer::Yes));

  const std::string saved = ReadSettingsFile();
  // Foreign lines stay in front and the new section follows them. Only the beginning is compared,
  // because the sealed text after the marker depends on the key.
  EXPECT_TRUE(
      saved.starts_with("; eski ayarlar\n[Başka]\nx=1\n[Velmora]\nBekle=3\n"
                        "Ürün=https://pazar.example/urun.php?id=42\nLimit=150,75\nKullanıcı=ayşe\n"
                        "Şifre=velmora-sealed:1:"))
      << saved;
  EXPECT_EQ(saved.find("gizli"), std::string::npos);
  // The first save of a password creates the key file, readable and writable by its owner alone.
  EXPECT_EQ(Mode(config_folder + "/Velmora.key"), 0600u);

  Open();
  EXPECT_EQ(Fields(), (Texts{"3", "https://pazar.example/urun.php?id=42", "150,75", "ayşe", "çok gizli"}));
  EXPECT_EQ(form->Timer1.Interval(), 3000u);
  EXPECT_TRUE(errors.empty());
}

TEST_F(Settings, APlainPasswordLoadsAndASealedOneWithoutItsKeyLoadsEmpty) {
  OpenWith("[Velmora]\nŞifre=düz şifre\n");
  EXPECT_EQ(Text(form->TxPass), "düz şifre");
  // Destroyed rather than closed, so no save question comes up.
  form->Destroy();

  OpenWith(
      "[Velmora]\nKullanıcı=ali\nŞifre=velmora-sealed:1:"
      "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n");
  EXPECT_EQ(Text(form->TxUser), "ali");
  EXPECT_EQ(Text(form->TxPass), "");
  EXPECT_TRUE(errors.empty());
}

TEST_F(Settings, AStoredPasswordThatCannotBeUnsealedIsKeptAndTheStatusSaysWhy) {
  const std::string key_file = config_folder + "/Velmora.key";
  struct Case {
    std::string why;
    bool with_key_file;
    // The stored value, from the key in the key file (or one nowhere to be found).
    std::function<std::string(const SecretKey&)> stored;
  };
  // In turn: a key that was never written to disk, a key file holding a different key, a marker
  // followed by text that is no sealed value, and a password of 1600 bytes, above the 1481 that
  // can be stored.
  const std::vector<Case> cases = {
      {"anahtar yok", false, [](const SecretKey& key) { return SealPassword("gizli", key); }},
      {"başka bir anahtarla kaydedilmiş", true,
       [](const SecretKey&) { return SealPassword("gizli", SecretKey::Generate()); }},
      {"kayıt bozuk", true, [](const SecretKey&) { return std::string(kSealMarker) + "!!!"; }},
      // Sealed before long passwords were refused, and cut by the reader.
      {"kayıt bozuk", true, [](const SecretKey& key) { return SealPassword(std::string(1600, 'p'), key); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The case before may have left its key file, which would turn "no key" into "another key".
    std::filesystem::remove(key_file);
    const SecretKey key = c.with_key_file ? CreateKeyFile(key_file) : SecretKey::Generate();
    const std::string stored = "Şifre=" + c.stored(key) + "\n";
    OpenWith("[Velmora]\nBekle=3\n" + stored);
    EXPECT_EQ(Text(form->TxPass), "");
    EXPECT_EQ(Status(), ReadyWithVersion() + "   Kayıtlı şifre açılamadı: " + c.why);
    EXPECT_TRUE(errors.empty());

    // Another field is changed so that the save has something to write while the password field
    // stays empty.
    Put(form->TxUser, "veli");
    ASSERT_TRUE(CloseAnswering(SaveAnswer::Yes));
    // The empty field must not overwrite the stored password: its line stays byte for byte in its
    // place, and the keys the file lacked are added after it.
    EXPECT_EQ(ReadSettingsFile(), "[Velmora]\nBekle=3\n" + stored + "Ürün=http://\nLimit=0\nKullanıcı=veli\n");
    // With no new password to seal, saving does not create a key either.
    EXPECT_EQ(std::filesystem::exists(key_file), c.with_key_file);
  }

  // What the user types is saved.
  Open();
  Type(form->TxPass, "yeni şifre");
  ASSERT_TRUE(CloseAnswering(SaveAnswer::Yes));
  Open();
  EXPECT_EQ(Text(form->TxPass), "yeni şifre");
  EXPECT_EQ(Status(), ReadyWithVersion());
}

TEST_F(Settings, APasswordTooLongToBeStoredSealedIsRefusedNotCut) {
  const std::string old_file = "[Velmora]\nBekle=2\n";
  OpenWith(old_file);
  Put(form->TxPass, std::string(1482, 'p'));
  // The refusal keeps the window open, so the same window can be given a shorter password below.
  ASSERT_FALSE(CloseAnswering(SaveAnswer::Yes));
  EXPECT_EQ(errors, Texts{"Unable to write to " + SettingsFile() + ": the password is too long to be stored."});
  EXPECT_EQ(ReadSettingsFile(), old_file);
  // The length is refused before a key is made, so the failed save leaves no key file behind.
  EXPECT_FALSE(std::filesystem::exists(config_folder + "/Velmora.key"));

  // The longest that fits comes back whole.
  Put(form->TxPass, std::string(1481, 'p'));
  ASSERT_TRUE(CloseAnswering(SaveAnswer::Yes));
  Open();
  EXPECT_EQ(Text(form->TxPass), std::string(1481, 'p'));
}

TEST_F(Settings, AStrayByteInThePasswordsValueKeepsItThePassword) {
  // A Windows editor wrote the "ş" of an otherwise UTF-8 file in its code page.
  OpenWith("[Velmora]\nKullanıcı=ayşe\nŞifre=Gizli-1234\xFE\n");
  // Byte FE is "ş" in the Turkish Windows code page and is never valid in UTF-8. Only this value
  // is read that way; the user name above it, in proper UTF-8, keeps its own "ş".
  EXPECT_EQ(Text(form->TxPass), "Gizli-1234ş");
  ASSERT_TRUE(CloseAnswering(SaveAnswer::Yes));
  const std::string saved = ReadSettingsFile();
  EXPECT_TRUE(saved.starts_with("[Velmora]\nKullanıcı=ayşe\nŞifre=velmora-sealed:1:")) << saved;
  EXPECT_EQ(saved.find("Gizli"), std::string::npos) << saved;
  Open();
  EXPECT_EQ(Text(form->TxPass), "Gizli-1234ş");
}

TEST_F(Settings, AStrayByteInACommentLeavesTheOtherLinesUtf8) {
  OpenWith("; eski \xFC\n[Velmora]\nÜrün=https://x\nKullanıcı=ayşe\nŞifre=düz şifre\n");
  EXPECT_EQ(Fields(), (Texts{"10", "https://x", "0", "ayşe", "düz şifre"}));
  ASSERT_TRUE(CloseAnswering(SaveAnswer::Yes));
  const std::string saved = ReadSettingsFile();
  // The stray byte is written back as it was, so a save does not alter a comment it could not
  // decode.
  EXPECT_TRUE(saved.starts_with("; eski \xFC\n[Velmora]\nÜrün=https://x\nKullanıcı=ayşe\nŞifre=velmora-sealed:1:"))
      << saved;
  EXPECT_EQ(saved.find("düz"), std::string::npos);
}

TEST_F(Settings, AStoredWaitThatIsNotANumberIsReportedAndTheOtherFieldsStillLoad) {
  // Had the load stopped at the wait, the limit field would say "0": no limit.
  OpenWith("[Velmora]\nBekle=abc\n  ürün = \"https://x\" \nLimit=5\nKullanıcı=ali\nŞifre=düz\n");
  EXPECT_EQ(errors, Texts{"'abc' is not a valid integer value."});
  // The key is found in spite of its indentation and small first letter, and the spaces and quotes
  // around the value are not part of the address.
  EXPECT_EQ(Fields(), (Texts{"abc", "https://x", "5", "ali", "düz"}));
  EXPECT_EQ(form->Timer1.Interval(), 5000u);
  EXPECT_EQ(Status(), ReadyWithVersion());

  // Saved as loaded, nothing lost: the lines whose values did not change keep
  // their spelling.
  ASSERT_TRUE(CloseAnswering(SaveAnswer::Yes));
  const std::string saved = ReadSettingsFile();
  // The password line is the exception: its plain text is replaced by the sealed form on the first
  // save.
  EXPECT_TRUE(saved.starts_with(
      "[Velmora]\nBekle=abc\n  ürün = \"https://x\" \nLimit=5\nKullanıcı=ali\nŞifre=velmora-sealed:1:"))
      << saved;
}

TEST_F(Settings, AnEmptyStoredWaitLoadsTheRestThenFails) {
  OpenWith("[Velmora]\nBekle=\nÜrün=https://x\nLimit=5\nKullanıcı=ali\n");
  EXPECT_EQ(errors, Texts{"'' is not a valid integer value."});
  // A key that is present but empty gives an empty field; the default of 10 is for a missing key
  // only.
  EXPECT_EQ(Fields(), (Texts{"", "https://x", "5", "ali", ""}));
  EXPECT_EQ(form->Timer1.Interval(), 5000u);
}

TEST_F(Settings, TheWaitFieldSetsTheTimer) {
  OpenWith("[Velmora]\nBekle=0\n");
  // A stored zero is applied, unlike a zero typed into the field, which is ignored below.
  EXPECT_EQ(form->Timer1.Interval(), 0u);

  // Blanks around the number are dropped and "$" marks hexadecimal: $10 is 16, so the interval is
  // 16000 ms.
  Type(form->TxBekle, " $10\t");
  EXPECT_EQ(form->Timer1.Interval(), 16000u);
  // Zero, negative and empty waits typed in change nothing.
  for (const char* typed : {"0", "-5", "  "}) {
    Type(form->TxBekle, typed);
    EXPECT_EQ(form->Timer1.Interval(), 16000u) << typed;
  }
  EXPECT_TRUE(errors.empty());

  // The last character is the letter O, not a zero. The error leaves the earlier interval in
  // force.
  Type(form->TxBekle, "1O");
  EXPECT_EQ(errors, Texts{"'1O' is not a valid integer value."});
  EXPECT_EQ(form->Timer1.Interval(), 16000u);

  // A change of the limit field applies the wait field again.
  errors.clear();
  Put(form->TxBekle, "7");
  Type(form->TxLimit, "99");
  EXPECT_EQ(form->Timer1.Interval(), 7000u);
  // Moves the timer away from what the field says, so that the return to 7000 can only come from
  // the change of the limit.
  form->Timer1.SetInterval(1234);
  Type(form->TxLimit, "100");
  EXPECT_EQ(form->Timer1.Interval(), 7000u);
}

TEST_F(Settings, AStoredWaitAppliesWrappedAndNegativeValues) {
  OpenWith("[Velmora]\nBekle=-1\n");
  // The milliseconds wrap at 32 bits unsigned: -1 * 1000 becomes 4294967296 - 1000 = 4294966296.
  EXPECT_EQ(form->Timer1.Interval(), 4294966296u);
  form->Destroy();
  OpenWith("[Velmora]\nBekle=4294968\n");
  EXPECT_EQ(errors, Texts{});
  // 4294968 * 1000 = 4294968000 passes 4294967296 by 704, and what is left over is the interval.
  EXPECT_EQ(form->Timer1.Interval(), 704u);
}

TEST_F(Settings, NoClosesWithoutWritingAndCancelKeepsEverythingRunning) {
  OpenWith("[Velmora]\nBekle=2\n");
  ClickButton();
  Put(form->TxBekle, "9");
  ASSERT_FALSE(CloseAnswering(SaveAnswer::Cancel));
  EXPECT_EQ(form->Button1Tag(), 1);
  EXPECT_EQ(form->ArmedStep(), Step::Login);
  // The one call is the start of the run: the cancelled close neither stopped the browser nor sent
  // it anywhere.
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"Navigate https://pazar.example/login.php"});

  ASSERT_TRUE(CloseAnswering(SaveAnswer::No));
  EXPECT_EQ(ReadSettingsFile(), "[Velmora]\nBekle=2\n");
}

TEST_F(Settings, AFailedSaveNamesTheFileKeepsTheWindowOpenAndTheOldFileWhole) {
  const std::string old_file = "[Velmora]\nBekle=2\n";
  OpenWith(old_file);
  // Makes the new file longer than the 200 bytes allowed below, so that writing it has to fail.
  Put(form->TxAdres, "https://pazar.example/" + std::string(400, 'x'));

  // Files may not grow past 200 bytes in this process while it saves.
  rlimit saved_limit{};
  getrlimit(RLIMIT_FSIZE, &saved_limit);
  rlimit small = saved_limit;
  // Only the soft limit is lowered; the hard one stays, so the process may raise it again
  // afterwards.
  small.rlim_cur = 200;
  setrlimit(RLIMIT_FSIZE, &small);
  const bool closed = CloseAnswering(SaveAnswer::Yes);
  // Restored before anything is checked, as the limit holds for the whole process and would also
  // hit files written by the test program itself.
  setrlimit(RLIMIT_FSIZE, &saved_limit);

  EXPECT_FALSE(closed);
  EXPECT_EQ(errors, Texts{"Unable to write to " + SettingsFile() + "."});
  EXPECT_EQ(ReadSettingsFile(), old_file);
  // No half-written helper file may stay in the folder. A key file is accepted, as is the settings
  // file.
  for (const auto& entry : std::filesystem::directory_iterator(config_folder)) {
    EXPECT_TRUE(entry.path().filename() == "Velmora.ini" || entry.path().filename() == "Velmora.key") << entry.path();
  }
}

}  // namespace
