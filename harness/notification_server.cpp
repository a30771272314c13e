/*
 * Plays the desktop's notification service on the session bus. BusService passes method calls to
 * Answer, which stores the parts of a Notify that tests look at and replies to the other methods
 * with fixed answers. received_ is filled while calls are answered and copied out by Received(),
 * both under mutex_.
 */
#include "harness/notification_server.h"

#include <gio/gio.h>

namespace {

constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
  </interface>
</node>)";

}  // namespace

NotificationServer::NotificationServer()
    : service_(BusService::Bus::Session, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
               kIntrospection,
               [this](const std::string& method, GVariant* parameters, GDBusMethodInvocation* invocation) {
                 Answer(method, parameters, invocation);
               }) {}

std::vector<NotificationServer::Notification> NotificationServer::Received() const {
  const std::lock_guard lock(mutex_);
  return received_;
}

void NotificationServer::Answer(const std::string& method, GVariant* parameters, GDBusMethodInvocation* invocation) {
  if (method == "Notify") {
    const gchar* app_name = nullptr;
    const gchar* summary = nullptr;
    const gchar* body = nullptr;
    // Notify's arguments are picked by position: 0 is the application's name, 3 the summary and 4
    // the body. The strings are borrowed from `parameters` and copied when the entry is made.
    g_variant_get_child(parameters, 0, "&s", &app_name);
    g_variant_get_child(parameters, 3, "&s", &summary);
    g_variant_get_child(parameters, 4, "&s", &body);
    guint32 id = 0;
    {
      const std::lock_guard lock(mutex_);
      received_.push_back({app_name, summary, body, std::chrono::steady_clock::now()});
      // The size after the push serves as the id, so the first notification gets 1 and none gets
      // 0, which the notification protocol does not allow as an id. A request to replace an
      // earlier notification still adds a new entry.
      id = static_cast<guint32>(received_.size());
    }
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
  } else if (method == "GetCapabilities") {
    // The -1 below makes GLib count the strings up to the null, so the null must stay last.
    const gchar* capabilities[] = {"body", nullptr};
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(@as)", g_variant_new_strv(capabilities, -1)));
  } else if (method == "GetServerInformation") {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "test", "velmora", "1", "1.2"));
  } else {
    // Of the methods declared above, only CloseNotification comes here; it returns nothing, so an
    // empty reply is enough for its caller.
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }
}
