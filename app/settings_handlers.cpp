// The five fields between runs: loaded when the window is made, saved when the
// user agrees on closing. Also the wait field's hold on the wait timer.

#include <wx/textctrl.h>

#include <exception>

#include "app/close_question.h"
#include "app/main_form.h"
#include "app/toolkit_text.h"
#include "app/window_texts.h"
#include "settings/config_paths.h"
#include "settings/integer.h"
#include "settings/settings_store.h"
#include "settings/wait_interval.h"

wxTextCtrl* TForm1::FieldOf(StoredField field) const {
  switch (field) {
    case StoredField::Wait:
      return TxBekle;
    case StoredField::Address:
      return TxAdres;
    case StoredField::Limit:
      return TxLimit;
    case StoredField::User:
      return TxUser;
    case StoredField::Password:
      return TxPass;
  }
  return nullptr;
}

void TForm1::SetLoadedText(StoredField field, const std::string& text) {
  const wxString value = Utf8(text);
  if (FieldOf(field)->GetValue() == value) {
    return;
  }
  FieldOf(field)->ChangeValue(value);
  if (AppliesTheWait(field)) {
    TxBekleChange();
  }
}

void TForm1::LoadSettings() {
  StoredTexts stored;
  const std::optional<UnsealFailure> password_failure = ReadStoredFields(GetSettingsFileName(), stored);
  // One field after the other. A value the change handler refuses is reported once
  // every field has its text: a bad wait must not leave the limit field at "0",
  // which would let the cycle bid without a limit.
  std::exception_ptr refused;
  for (const StoredFieldInfo& info : kStoredFields) {
    if (info.field == StoredField::Password && password_failure) {
      ShowPasswordNotUnsealed(*password_failure);
    } else {
      unread_fields_.Remove(info.field);
    }
    try {
      SetLoadedText(info.field, stored[info.field]);
    } catch (...) {
      if (!refused) {
        refused = std::current_exception();
      }
    }
  }
  if (refused) {
    std::rethrow_exception(refused);
  }
  // Unlike typing, the load applies a wait of 0 or less too.
  Timer1.SetInterval(IntervalFromSeconds(ParseInteger(FieldText(TxBekle))));
}

void TForm1::TxBekleChange() {
  const std::string wait = FieldText(TxBekle);
  const std::string_view text = TrimLowCharacters(wait);
  if (text.empty()) {
    return;
  }
  if (const std::int32_t seconds = ParseInteger(text); seconds > 0) {
    Timer1.SetInterval(IntervalFromSeconds(seconds));
  }
}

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

void TForm1::ShowPasswordNotUnsealed(UnsealFailure failure) {
  std::string_view why;
  switch (failure) {
    case UnsealFailure::NoKey:
      why = opening_status::kPasswordNoKey;
      break;
    case UnsealFailure::OtherKey:
      why = opening_status::kPasswordOtherKey;
      break;
    case UnsealFailure::Damaged:
      why = opening_status::kPasswordDamaged;
      break;
  }
  SetStatus(StatusText() + std::string(opening_status::kNoteSeparator) + std::string(why));
}

void TForm1::SaveSettings() {
  StoredTexts texts;
  for (const StoredFieldInfo& info : kStoredFields) {
    texts[info.field] = FieldText(FieldOf(info.field));
  }
  WriteStoredFields(GetSettingsFileName(), texts, unread_fields_);
}
