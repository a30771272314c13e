/*
 * Carries the stored fields between settings file and window; unread_ links the two ways, telling
 * Save which keys the window's text must not replace.
 */
#include "app/stored_fields_io.h"

#include <exception>
#include <optional>

#include "settings/settings_store.h"

void StoredFieldsIo::Load(const std::string& settings_file) {
  StoredTexts stored;
  const std::optional<UnsealFailure> password_failure = ReadStoredFields(settings_file, stored);
  std::exception_ptr refused;
  for (const StoredFieldInfo& info : kStoredFields) {
    if (info.field == StoredField::Password && password_failure) {
      window_.ShowPasswordNotUnsealed(*password_failure);
    } else {
      // Removed before the window takes the text, so a refused text still counts as read.
      unread_.Remove(info.field);
    }
    try {
      window_.SetLoadedText(info.field, stored[info.field]);
    } catch (...) {
      // Only the first refusal is kept; the loop goes on to the remaining fields.
      if (!refused) {
        refused = std::current_exception();
      }
    }
  }
  if (refused) {
    std::rethrow_exception(refused);
  }
}

void StoredFieldsIo::Save(const std::string& settings_file) const {
  StoredTexts texts;
  for (const StoredFieldInfo& info : kStoredFields) {
    texts[info.field] = window_.FieldText(info.field);
  }
  WriteStoredFields(settings_file, texts, unread_);
}
