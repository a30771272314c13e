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

// A blob the system allocated, given back (wiped first when it held the
// password) however its holder's scope ends.
struct SystemBlob {
  DATA_BLOB blob{};
  bool secret = false;
  SystemBlob() = default;
  SystemBlob(const SystemBlob&) = delete;
  SystemBlob& operator=(const SystemBlob&) = delete;
  ~SystemBlob() {
    if (secret && blob.pbData) {
      WipeBytes(blob.pbData, blob.cbData);
    }
    LocalFree(blob.pbData);
  }
};

}  // namespace

std::string ProtectPassword(std::string_view password, const std::string& settings_file) {
  DATA_BLOB clear = BlobOf(password);
  DATA_BLOB entropy = BlobOf(kEntropy);
  SystemBlob sealed;
  // For this user on this computer, with no prompt.
  if (!CryptProtectData(&clear, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &sealed.blob)) {
    throw WriteError::ToFile(settings_file, "the password cannot be protected: " + SystemErrorText(GetLastError()));
  }
  std::string stored(kMarker);
  stored += EncodeBase64({sealed.blob.pbData, sealed.blob.cbData});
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
  SystemBlob clear;
  clear.secret = true;
  // Another user's, another computer's, or tampered with.
  if (!CryptUnprotectData(&sealed, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &clear.blob)) {
    return {{}, UnsealFailure::OtherKey};
  }
  return {std::string(reinterpret_cast<const char*>(clear.blob.pbData), clear.blob.cbData), std::nullopt};
}

std::size_t ProtectedLength(std::size_t password_size) {
  return kMarker.size() + (password_size + kMostAdded + 2) / 3 * 4;
}
