// The five fields between runs: loaded when the window is made, saved when the
// user agrees on closing. Also the wait field's hold on the wait timer.

#include <wx/textctrl.h>

#include "app/close_question.h"
#include "app/ini_document.h"
#include "app/integer.h"
#include "app/main_form.h"
#include "app/password_keys.h"
#include "app/password_seal.h"
#include "app/settings_file.h"
#include "app/wait_interval.h"

namespace {

// These names are the file format: after a change to one, values saved under the old name are no
// longer found and the defaults load instead.
constexpr std::string_view kSection = "Velmora";
constexpr std::string_view kWaitKey = "Bekle";
constexpr std::string_view kAddressKey = "Ürün";
constexpr std::string_view kLimitKey = "Limit";
constexpr std::string_view kUserKey = "Kullanıcı";
constexpr std::string_view kPasswordKey = "Şifre";

}  // namespace

// Puts a loaded text into its field. A text equal to the one already shown changes nothing and
// does not run the wait handler.
void TForm1::SetLoadedText(wxTextCtrl* field, const std::string& text) {
  const wxString value = wxString::FromUTF8(text);
  if (field->GetValue() == value) {
    return;
  }
  // ChangeValue sends no text event, so the handler is called by hand below. It reads the wait
  // field even when the limit was the one loaded.
  field->ChangeValue(value);
  if (field == TxBekle || field == TxLimit) {
    TxBekleChange();
  }
}

// Fills the fields from the settings file, taking the default for each key that is missing, then
// sets the timer from the wait field.
void TForm1::LoadSettings() {
  const std::string file = GetSettingsFileName();
  // A file that cannot be read loads like a missing one: every field gets its default.
  const IniDocument settings = IniDocument::Parse(ReadFileBytes(file).value_or(""));

  SetLoadedText(TxBekle, settings.Read(kSection, kWaitKey).value_or("10"));
  SetLoadedText(TxAdres, settings.Read(kSection, kAddressKey).value_or("http://"));
  SetLoadedText(TxLimit, settings.Read(kSection, kLimitKey).value_or("0"));
  SetLoadedText(TxUser, settings.Read(kSection, kUserKey).value_or(""));
  std::string stored = settings.Read(kSection, kPasswordKey).value_or("");
  // The key file is consulted only for a sealed value. A value without the marker is taken as the
  // plain password, and a sealed one that no key opens loads as empty.
  std::string password =
      IsSealed(stored) ? UnsealPassword(stored, LoadPasswordKeys(GetKeyFileName(file))) : std::move(stored);
  SetLoadedText(TxPass, password);
  Wipe(password);

  // Unlike typing, the load applies a wait of 0 or less too.
  Timer1.SetInterval(IntervalFromSeconds(ParseInteger(FieldText(TxBekle))));
}

// Applies the wait field to the timer. An empty field or a number of 0 or less leaves the former
// interval running, so clearing the field to type a new number does not disturb it: 5 sets five
// seconds, 0 changes nothing.
void TForm1::TxBekleChange() {
  const std::string wait = FieldText(TxBekle);
  // A view into `wait`, which therefore has to be a named string that outlives it.
  const std::string_view text = TrimLowCharacters(wait);
  if (text.empty()) {
    return;
  }
  if (const std::int32_t seconds = ParseInteger(text); seconds > 0) {
    Timer1.SetInterval(IntervalFromSeconds(seconds));
  }
}

// Turns the user's answer into the decision to close. Only Yes saves; Cancel keeps the window open
// and leaves the file alone.
void TForm1::FormCloseQuery(bool& can_close) {
  switch (AskToSaveSettings(this)) {
    case SaveAnswer::Yes:
      can_close = true;
      SaveSettings();
      break;
    case SaveAnswer::No:
      can_close = true;
      break;
    case SaveAnswer::Cancel:
      can_close = false;
      break;
  }
}

void TForm1::SaveSettings() {
  const std::string file = GetSettingsFileName();
  // The file is read again instead of reusing what was loaded, so lines changed since then are
  // kept. An existing file that cannot be read throws here, before anything is replaced.
  IniDocument settings = IniDocument::Parse(ReadFileForUpdate(file));
  settings.Write(kSection, kWaitKey, FieldText(TxBekle));
  settings.Write(kSection, kAddressKey, FieldText(TxAdres));
  settings.Write(kSection, kLimitKey, FieldText(TxLimit));
  settings.Write(kSection, kUserKey, FieldText(TxUser));
  std::string password = FieldText(TxPass);
  // Sealing comes before ReplaceFile, so if no key can be had and this throws, the settings file
  // still has its old contents.
  settings.Write(kSection, kPasswordKey, SealPassword(password, PasswordKeyForSaving(GetKeyFileName(file))));
  Wipe(password);
  ReplaceFile(file, settings.Serialize());
}
