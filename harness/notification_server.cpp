#include "harness/notification_server.h"

#include <gio/gio.h>

#include <chrono>
#include <stdexcept>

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

void OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
                  GDBusMethodInvocation* invocation, gpointer data) {
  auto* server = static_cast<NotificationServer*>(data);
  const std::string name = method;
  if (name == "Notify") {
    const gchar* app_name = nullptr;
    const gchar* summary = nullptr;
    const gchar* body = nullptr;
    g_variant_get_child(parameters, 0, "&s", &app_name);
    g_variant_get_child(parameters, 3, "&s", &summary);
    g_variant_get_child(parameters, 4, "&s", &body);
    server->Record({app_name, summary, body, std::chrono::steady_clock::now()});
    static guint32 next_id = 0;
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", ++next_id));
  } else if (name == "GetCapabilities") {
    const gchar* capabilities[] = {"body", nullptr};
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(@as)", g_variant_new_strv(capabilities, -1)));
  } else if (name == "GetServerInformation") {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "test", "velmora", "1", "1.2"));
  } else {
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }
}

// Through a source of the loop's own context: a quit asked for before the loop
// runs would otherwise be lost, and the loop would never end.
void QuitWhenRunning(GMainLoop* loop) {
  GSource* source = g_idle_source_new();
  g_source_set_callback(
      source,
      [](gpointer data) {
        g_main_loop_quit(static_cast<GMainLoop*>(data));
        return G_SOURCE_REMOVE;
      },
      g_main_loop_ref(loop), reinterpret_cast<GDestroyNotify>(g_main_loop_unref));
  g_source_attach(source, g_main_loop_get_context(loop));
  g_source_unref(source);
}

}  // namespace

NotificationServer::NotificationServer() : thread_([this] { Run(); }) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, std::chrono::seconds(10), [this] { return ready_; });
  if (!owned_) {
    lock.unlock();
    Quit();
    thread_.join();
    throw std::runtime_error("no session bus, or the notification service's name is taken");
  }
}

NotificationServer::~NotificationServer() {
  Quit();
  thread_.join();
}

void NotificationServer::Quit() {
  const std::lock_guard lock(mutex_);
  quit_ = true;
  if (loop_) {
    QuitWhenRunning(loop_);
  }
}

std::vector<NotificationServer::Notification> NotificationServer::Received() const {
  const std::lock_guard lock(mutex_);
  return received_;
}

void NotificationServer::Record(Notification notification) {
  const std::lock_guard lock(mutex_);
  received_.push_back(std::move(notification));
}

void NotificationServer::SetReady(bool owned) {
  const std::lock_guard lock(mutex_);
  ready_ = true;
  owned_ = owned;
  changed_.notify_all();
}

void NotificationServer::Run() {
  GMainContext* context = g_main_context_new();
  g_main_context_push_thread_default(context);
  {
    const std::lock_guard lock(mutex_);
    loop_ = g_main_loop_new(context, FALSE);
    if (quit_) {
      QuitWhenRunning(loop_);
    }
  }
  gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  GDBusConnection* connection =
      address ? g_dbus_connection_new_for_address_sync(
                    address,
                    static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                      G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                    nullptr, nullptr, nullptr)
              : nullptr;
  g_free(address);
  guint owner = 0;
  if (connection) {
    GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    static const GDBusInterfaceVTable vtable = {OnMethodCall, nullptr, nullptr, {}};
    g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications", info->interfaces[0], &vtable, this,
                                      nullptr, nullptr);
    g_dbus_node_info_unref(info);
    owner = g_bus_own_name_on_connection(
        connection, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
        [](GDBusConnection*, const gchar*, gpointer data) { static_cast<NotificationServer*>(data)->SetReady(true); },
        [](GDBusConnection*, const gchar*, gpointer data) { static_cast<NotificationServer*>(data)->SetReady(false); },
        this, nullptr);
    g_main_loop_run(loop_);
    g_bus_unown_name(owner);
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
  } else {
    SetReady(false);
  }
  {
    const std::lock_guard lock(mutex_);
    g_main_loop_unref(loop_);
    loop_ = nullptr;
  }
  g_main_context_pop_thread_default(context);
  g_main_context_unref(context);
}
