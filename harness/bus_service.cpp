/*
 * Answers D-Bus calls from a GLib main loop on a thread of its own. The constructor starts Run and
 * waits on changed_ until SetReady tells whether the name was won. Calls then pass from
 * OnMethodCall through Answer to on_call_, and the destructor stops the loop and joins the thread.
 * mutex_ covers the flags and the loop_ and connection_ pointers that the threads share.
 */
#include "harness/bus_service.h"

#include <gio/gio.h>

#include <chrono>
#include <stdexcept>

namespace {

void OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
                  GDBusMethodInvocation* invocation, gpointer data) {
  static_cast<const BusService*>(data)->Answer(method, parameters, invocation);
}

// Through a source of the loop's own context: a quit asked for before the loop
// runs would otherwise be lost, and the loop would never end.
void QuitWhenRunning(GMainLoop* loop) {
  GSource* source = g_idle_source_new();
  // The source holds a reference to the loop, so the loop is still there for the callback even if
  // Run has let go of its own.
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

// thread_ is declared last in the class, so the mutex, the flags and the strings exist before Run
// starts using them.
BusService::BusService(Bus bus, std::string name, std::string path, std::string introspection, MethodCall on_call)
    : bus_(bus),
      name_(std::move(name)),
      path_(std::move(path)),
      introspection_(std::move(introspection)),
      on_call_(std::move(on_call)),
      thread_([this] { Run(); }) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, std::chrono::seconds(10), [this] { return ready_; });
  // A timeout lands here too, as owned_ is still false. The lock goes first because Quit and the
  // thread both need it. A constructor that throws runs no destructor, and destroying an unjoined
  // thread would end the program, hence the join.
  if (!owned_) {
    lock.unlock();
    Quit();
    thread_.join();
    throw std::runtime_error("no bus, or the name " + name_ + " is taken");
  }
}

BusService::~BusService() {
  Quit();
  thread_.join();
}

// May come before Run has made the loop. Under the one mutex, either this sees loop_ or Run sees
// quit_, so the request is not lost.
void BusService::Quit() {
  const std::lock_guard lock(mutex_);
  quit_ = true;
  if (loop_) {
    QuitWhenRunning(loop_);
  }
}

void BusService::EmitSignal(const std::string& interface, const std::string& signal, GVariant* parameters) const {
  const std::lock_guard lock(mutex_);
  g_dbus_connection_emit_signal(connection_, nullptr, path_.c_str(), interface.c_str(), signal.c_str(), parameters,
                                nullptr);
}

void BusService::Answer(const char* method, GVariant* parameters, GDBusMethodInvocation* invocation) const {
  on_call_(method, parameters, invocation);
}

void BusService::SetReady(bool owned) {
  const std::lock_guard lock(mutex_);
  ready_ = true;
  owned_ = owned;
  changed_.notify_all();
}

void BusService::Run() {
  GMainContext* context = g_main_context_new();
  // Must come before the connection is set up: GDBus delivers calls and name callbacks to the
  // context that is the thread's default at registration, and loop_ runs this one.
  g_main_context_push_thread_default(context);
  {
    const std::lock_guard lock(mutex_);
    loop_ = g_main_loop_new(context, FALSE);
    if (quit_) {
      QuitWhenRunning(loop_);
    }
  }
  gchar* address =
      g_dbus_address_get_for_bus_sync(bus_ == Bus::System ? G_BUS_TYPE_SYSTEM : G_BUS_TYPE_SESSION, nullptr, nullptr);
  // A private connection, not the process-wide one that g_bus_get_sync shares, so closing it below
  // does not cut off other users in the process.
  GDBusConnection* connection =
      address ? g_dbus_connection_new_for_address_sync(
                    address,
                    static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                      G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                    nullptr, nullptr, nullptr)
              : nullptr;
  g_free(address);
  if (connection) {
    {
      const std::lock_guard lock(mutex_);
      connection_ = connection;
    }
    GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(introspection_.c_str(), nullptr);
    static const GDBusInterfaceVTable vtable = {OnMethodCall, nullptr, nullptr, {}};
    // Registered before the name is requested, so a client that sees the name finds the object in
    // place.
    g_dbus_connection_register_object(connection, path_.c_str(), info->interfaces[0], &vtable, this, nullptr, nullptr);
    g_dbus_node_info_unref(info);
    // Without queueing, a name already taken reports as lost at once. Both callbacks run inside
    // the loop below, and that is what wakes the constructor.
    const guint owner = g_bus_own_name_on_connection(
        connection, name_.c_str(), G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
        [](GDBusConnection*, const gchar*, gpointer data) { static_cast<BusService*>(data)->SetReady(true); },
        [](GDBusConnection*, const gchar*, gpointer data) { static_cast<BusService*>(data)->SetReady(false); }, this,
        nullptr);
    g_main_loop_run(loop_);
    g_bus_unown_name(owner);
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    {
      const std::lock_guard lock(mutex_);
      connection_ = nullptr;
    }
    g_object_unref(connection);
  } else {
    // No loop runs in this case; this wakes the constructor without waiting out its ten seconds.
    SetReady(false);
  }
  {
    // Cleared under the mutex, so a later Quit finds null and not a released loop.
    const std::lock_guard lock(mutex_);
    g_main_loop_unref(loop_);
    loop_ = nullptr;
  }
  g_main_context_pop_thread_default(context);
  g_main_context_unref(context);
}
