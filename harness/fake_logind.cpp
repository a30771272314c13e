/*
 * Answers Inhibit calls on the bus and records the locks asked for until their holders let go. For
 * an accepted call it makes a pipe: the write end goes to the caller, and the read end stays here,
 * watched for the hang-up that leads to MarkReleased. inhibitions_ and kept_ends_ grow together
 * under mutex_, so one index serves both. Inhibitions() copies the list under the same lock, since
 * calls are answered on the service's thread while the test reads.
 */
#include "harness/fake_logind.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <glib-unix.h>
#include <unistd.h>

namespace {

constexpr const char* kManager = "org.freedesktop.login1.Manager";
constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="Inhibit">
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="h" direction="out"/>
    </method>
    <signal name="PrepareForSleep"><arg type="b"/></signal>
  </interface>
</node>)";

// What the hang-up callback needs to find its lock again: an index, because a pointer into the
// vector would dangle once the vector grows.
struct Released {
  FakeLogind* logind;
  std::size_t index;
};

}  // namespace

FakeLogind::FakeLogind(bool refuse)
    : refuse_(refuse),
      service_(BusService::Bus::System, "org.freedesktop.login1", "/org/freedesktop/login1", kIntrospection,
               [this](const std::string& method, GVariant* parameters, GDBusMethodInvocation* invocation) {
                 Answer(method, parameters, invocation);
               }) {}

std::vector<FakeLogind::Inhibition> FakeLogind::Inhibitions() const {
  const std::lock_guard lock(mutex_);
  return inhibitions_;
}

void FakeLogind::EmitPrepareForSleep(bool going_to_sleep) const {
  service_.EmitSignal(kManager, "PrepareForSleep", g_variant_new("(b)", going_to_sleep));
}

void FakeLogind::MarkReleased(std::size_t index) {
  const std::lock_guard lock(mutex_);
  inhibitions_[index].released = true;
  kept_ends_[index].Close();
}

void FakeLogind::Answer(const std::string& method, GVariant* parameters, GDBusMethodInvocation* invocation) {
  if (method != "Inhibit") {
    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", method.c_str());
    return;
  }
  Inhibition asked;
  const gchar* texts[4] = {};
  // The & in the format borrows the strings from `parameters` instead of copying them; the
  // assignment below makes the copies that outlive the call.
  g_variant_get(parameters, "(&s&s&s&s)", &texts[0], &texts[1], &texts[2], &texts[3]);
  asked = {texts[0], texts[1], texts[2], texts[3]};
  if (refuse_) {
    {
      const std::lock_guard lock(mutex_);
      inhibitions_.push_back(asked);
      // A refused request has no pipe, but takes a place here so that later indexes still match
      // inhibitions_.
      kept_ends_.emplace_back();
    }
    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.AccessDenied",
                                               "Permission denied");
    return;
  }
  // As logind does: the holder gets one end of a pipe, and the lock goes when the
  // other end sees it closed.
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed", "pipe");
    return;
  }
  std::size_t index = 0;
  {
    const std::lock_guard lock(mutex_);
    // The size before the push is the new entry's index: 0 for the first request, refused ones
    // counted too.
    index = inhibitions_.size();
    inhibitions_.push_back(asked);
    kept_ends_.emplace_back(ends[0]);
  }
  // The pipe hangs up only when the last copy of its write end is closed, so a holder that
  // duplicated the descriptor still holds the lock.
  GSource* watch = g_unix_fd_source_new(ends[0], static_cast<GIOCondition>(G_IO_HUP | G_IO_ERR));
  const GUnixFDSourceFunc on_closed = [](gint, GIOCondition, gpointer data) {
    const auto* released = static_cast<Released*>(data);
    released->logind->MarkReleased(released->index);
    return G_SOURCE_REMOVE;
  };
  // GLib runs the second function when the source is destroyed, which frees the Released whether
  // or not the hang-up ever came.
  g_source_set_callback(watch, G_SOURCE_FUNC(on_closed), new Released{this, index},
                        [](gpointer data) { delete static_cast<Released*>(data); });
  g_source_attach(watch, g_main_context_get_thread_default());
  g_source_unref(watch);
  // The list takes over the write end, so dropping the list below gives up this side's hold on it.
  // If that end stayed open here, the hang-up would never come.
  GUnixFDList* handed = g_unix_fd_list_new_from_array(&ends[1], 1);
  // The 0 is not a descriptor but the position in the list of the one meant.
  g_dbus_method_invocation_return_value_with_unix_fd_list(invocation, g_variant_new("(h)", 0), handed);
  g_object_unref(handed);
}
