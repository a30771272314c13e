/*
 * Keeps the key as base64 text in the default keyring collection, through libsecret's blocking
 * calls. Lookup and storing pass the same schema and attribute, which is how a stored key is found
 * again. Failures while checking or loading become false or nothing; storing throws instead.
 */
#include "settings/secret_service.h"

#include <libsecret/secret.h>

#include <string>

#include "core/errors.h"
#include "settings/wipe.h"

namespace {

const SecretSchema* KeySchema() {
  // Static, so the returned address stays valid after the call. The null name ends the attribute
  // list.
  static const SecretSchema schema = {
      "org.velmora.PasswordKey",
      SECRET_SCHEMA_NONE,
      {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return &schema;
}

constexpr const char* kApplication = "velmora";

}  // namespace

bool IsSecretServiceAvailable() {
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
  if (!service) {
    g_clear_error(&error);
    return false;
  }
  SecretCollection* collection =
      secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
  // The collection can be null with no error set, when the default alias points at none; clearing
  // an unset error does nothing.
  g_clear_error(&error);
  const bool available = collection && !secret_collection_get_locked(collection);
  if (collection) {
    g_object_unref(collection);
  }
  g_object_unref(service);
  return available;
}

std::optional<SecretKey> LoadSecretServiceKey() {
  GError* error = nullptr;
  gchar* text = secret_password_lookup_sync(KeySchema(), nullptr, &error, "application", kApplication, nullptr);
  g_clear_error(&error);
  if (!text) {
    return std::nullopt;
  }
  auto key = SecretKey::FromText(text);
  // This wipes the text before freeing it, which plain g_free would not do.
  secret_password_free(text);
  return key;
}

void StoreSecretServiceKey(const SecretKey& key) {
  std::string text = key.ToText();
  GError* error = nullptr;
  const gboolean stored =
      secret_password_store_sync(KeySchema(), SECRET_COLLECTION_DEFAULT, "Velmora password key", text.c_str(), nullptr,
                                 &error, "application", kApplication, nullptr);
  Wipe(text);
  if (!stored) {
    // Copied first, because g_clear_error frees the message along with the error.
    const std::string message = error ? error->message : "unknown error";
    g_clear_error(&error);
    throw WriteError("Unable to store the password key in the keyring: " + message);
  }
}
