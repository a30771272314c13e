#include <windows.h>
// After windows.h:
#include <dpapi.h>

#include "core/errors.h"
#include "core/wide_text.h"
#include "settings/base64.h"
#include "settings/ini_document.h"
#include "settings/password_protection.h"
#include "settings/wipe.h"

namespace {

// Starts every password the user's data protection sealed.
constexpr std::string_view kMarker = "velmora-sealed:w1:";
static_assert(kMarker.starts_with(kSealedPrefix));
// A sealed value that the reader cut at its length limit is damaged: what is
// left of its base64 is never whole.
static_assert((IniDocument::kMaxValueLength - kMarker.size()) % 4 != 0);

// Binds the sealed password to its use: a sealed text moved to another purpose
// does not open.
constexpr std::string_view kEntropy = "Velmora.ini/Velmora/Şifre";

// What the protection adds to the password at most: its header, salt, padding
// and signature come to about two hundred bytes.
constexpr std::size_t kMostAdded = 512;

DATA_BLOB BlobOf(std::string_view bytes) {
  return {static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
}

}  // namespace

std::string ProtectPassword(std::string_view password, const std::string& settings_file) {
  DATA_BLOB clear = BlobOf(password);
  DATA_BLOB entropy = BlobOf(kEntropy);
  DATA_BLOB sealed{};
  // For this user on this computer, with no prompt.
  if (!CryptProtectData(&clear, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &sealed)) {
    throw WriteError::ToFile(settings_file, "the password cannot be protected: " + SystemErrorText(GetLastError()));
  }
  std::string stored(kMarker);
  stored += EncodeBase64({sealed.pbData, sealed.cbData});
  LocalFree(sealed.pbData);
  return stored;
}

UnsealedPassword UnprotectPassword(std::string_view stored, const std::string&) {
  if (!IsSealed(stored)) {
    return {std::string(stored), std::nullopt};
  }
  if (!stored.starts_with(kMarker)) {
    return {{}, UnsealFailure::OtherKey};
  }
  auto blob = DecodeBase64(stored.substr(kMarker.size()));
  if (!blob || blob->empty()) {
    return {{}, UnsealFailure::Damaged};
  }
  DATA_BLOB sealed{static_cast<DWORD>(blob->size()), blob->data()};
  DATA_BLOB entropy = BlobOf(kEntropy);
  DATA_BLOB clear{};
  // Another user's, another computer's, or tampered with.
  if (!CryptUnprotectData(&sealed, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &clear)) {
    return {{}, UnsealFailure::OtherKey};
  }
  UnsealedPassword opened{std::string(reinterpret_cast<const char*>(clear.pbData), clear.cbData), std::nullopt};
  WipeBytes(clear.pbData, clear.cbData);
  LocalFree(clear.pbData);
  return opened;
}

std::size_t ProtectedLength(std::size_t password_size) {
  return kMarker.size() + (password_size + kMostAdded + 2) / 3 * 4;
}
