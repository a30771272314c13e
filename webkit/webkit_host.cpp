#include "webkit/webkit_host.h"

#include <wx/toplevel.h>

#include "core/errors.h"

namespace {

bool IsTab(guint keyval) { return keyval == GDK_KEY_Tab || keyval == GDK_KEY_ISO_Left_Tab || keyval == GDK_KEY_KP_Tab; }

}  // namespace

WebKitHost::WebKitHost(wxWindow* parent, WebKitWebContext* context)
    : view_(WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context))) {
  // Create() adds a plain reference of the toolkit's, which it drops when the
  // window goes; the floating one is ours, and Disown() hands it back.
  g_object_ref_sink(view_);
  if (!Create(parent, wxID_ANY, GTK_WIDGET(view_))) {
    g_object_unref(view_);
    throw SetupError("cannot put the web view into the window");
  }
  g_signal_connect(view_, "key-press-event", G_CALLBACK(&WebKitHost::OnViewKeyPress), this);
  if (wxWindow* window = wxGetTopLevelParent(parent)) {
    top_level_ = window->GetHandle();
    g_signal_connect(top_level_, "event", G_CALLBACK(&WebKitHost::OnTopLevelEvent), this);
  }
}

WebKitHost::~WebKitHost() {
  g_signal_handlers_disconnect_by_data(view_, this);
  if (top_level_) {
    g_signal_handlers_disconnect_by_data(top_level_, this);
  }
  // The window's own destruction then destroys the view and drops the last reference.
  Disown();
}

gboolean WebKitHost::OnViewKeyPress(GtkWidget*, GdkEventKey* key, gpointer data) {
  if (IsTab(key->keyval)) {
    static_cast<WebKitHost*>(data)->last_tab_ = TabPress{key->time, key->keyval, key->hardware_keycode};
  }
  return FALSE;
}

// Tab on the page's last field (Shift+Tab on its first) makes WebKit move the
// focus out of the view itself and then hand the same key back as unhandled, so
// that the toolkit would move the focus once more and skip a control. The copy
// that comes back once the focus has left the view is dropped.
gboolean WebKitHost::OnTopLevelEvent(GtkWidget*, GdkEvent* event, gpointer data) {
  auto* self = static_cast<WebKitHost*>(data);
  if (event->type != GDK_KEY_PRESS || !self->last_tab_) {
    return FALSE;
  }
  const GdkEventKey& key = event->key;
  const TabPress& tab = *self->last_tab_;
  if (key.time != tab.time || key.keyval != tab.keyval || key.hardware_keycode != tab.keycode ||
      gtk_widget_has_focus(GTK_WIDGET(self->view_))) {
    return FALSE;
  }
  self->last_tab_.reset();
  return TRUE;
}
