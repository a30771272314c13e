#include "app/sleep_inhibitor.h"

#include <gio/gio.h>
#include <gio/gunixfdlist.h>

#include "core/file_descriptor.h"
#include "core/text_excerpt.h"

namespace {

constexpr const char* kLogind = "org.freedesktop.login1";
constexpr const char* kManagerPath = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";
// logind answers at once; a bus that does not answer must not hold up the window.
constexpr int kCallTimeoutMs = 5000;

template <typename T>
struct GObjectUnref {
  void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref<T>>;

struct GErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

GDBusConnection* ConnectToSystemBus() {
  gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
  if (!address) {
    return nullptr;
  }
  // A connection of our own, not the shared one, which ends the process when the
  // bus goes away.
  GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
      address,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
  g_free(address);
  return bus;
}

void OnPrepareForSleep(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                       gpointer data) {
  gboolean going_to_sleep = TRUE;
  if (g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) {
    g_variant_get(parameters, "(b)", &going_to_sleep);
  }
  if (!going_to_sleep) {
    (*static_cast<std::function<void()>*>(data))();
  }
}

// Whether logind was there and said no, rather than not there at all.
bool IsRefusal(const GError* error) {
  if (!g_dbus_error_is_remote_error(error)) {
    return false;
  }
  gchar* name = g_dbus_error_get_remote_error(error);
  const std::string remote = name ? name : "";
  g_free(name);
  return remote != "org.freedesktop.DBus.Error.ServiceUnknown" &&
         remote != "org.freedesktop.DBus.Error.NameHasNoOwner" && remote != "org.freedesktop.DBus.Error.NoReply";
}

}  // namespace

struct SleepInhibitor::System {
  GDBusConnection* bus = ConnectToSystemBus();
  unsigned subscription = 0;
  FileDescriptor lock;
};

SleepInhibitor::SleepInhibitor(std::function<void()> on_wake)
    : on_wake_(std::move(on_wake)), system_(std::make_unique<System>()) {
  if (GDBusConnection* bus = system_->bus) {
    system_->subscription =
        g_dbus_connection_signal_subscribe(bus, kLogind, kManager, "PrepareForSleep", kManagerPath, nullptr,
                                           G_DBUS_SIGNAL_FLAGS_NONE, OnPrepareForSleep, &on_wake_, nullptr);
    // The subscription's requests to the bus go out without waiting; one round trip
    // after them has them answered, so that a wake from now on is not missed.
    GVariant* id = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                               "org.freedesktop.DBus", "GetId", nullptr, G_VARIANT_TYPE("(s)"),
                                               G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, nullptr);
    if (id) {
      g_variant_unref(id);
    }
  }
}

SleepInhibitor::~SleepInhibitor() {
  Release();
  if (GDBusConnection* bus = system_->bus) {
    g_dbus_connection_signal_unsubscribe(bus, system_->subscription);
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
  }
}

std::optional<std::string> SleepInhibitor::Hold(std::string_view product) {
  if (IsHeld()) {
    return std::nullopt;
  }
  if (!system_->bus) {
    return SayOnce(kNoLogind);
  }
  const std::string why = "Velmora teklif veriyor: " + Excerpt(product);
  GUnixFDList* received = nullptr;
  GError* failure = nullptr;
  GVariant* reply = g_dbus_connection_call_with_unix_fd_list_sync(
      system_->bus, kLogind, kManagerPath, kManager, "Inhibit",
      g_variant_new("(ssss)", "sleep:idle", "Velmora", why.c_str(), "block"), G_VARIANT_TYPE("(h)"),
      G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, nullptr, &received, nullptr, &failure);
  const GErrorPtr error(failure);
  const GObjectPtr<GUnixFDList> fds(received);
  if (!reply) {
    return SayOnce(IsRefusal(error.get()) ? kRefused : kNoLogind);
  }
  gint32 index = -1;
  g_variant_get(reply, "(h)", &index);
  g_variant_unref(reply);
  // A duplicate of the descriptor: the list closes its own with it.
  system_->lock = FileDescriptor(fds ? g_unix_fd_list_get(fds.get(), index, nullptr) : -1);
  return IsHeld() ? std::nullopt : SayOnce(kRefused);
}

void SleepInhibitor::Release() { system_->lock.Close(); }

bool SleepInhibitor::IsHeld() const { return system_->lock.IsOpen(); }
