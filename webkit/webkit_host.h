#pragma once

#include <webkit2/webkit2.h>
#include <wx/nativewin.h>

#include <optional>

// A WebKit view as a control of the toolkit, destroyed with its parent. It takes
// part in the parent's tab order like any other control: Tab moves through the
// page's fields and from the last one on to the next control.
class WebKitHost final : public wxNativeWindow {
 public:
  WebKitHost(wxWindow* parent, WebKitWebContext* context);
  WebKitHost(const WebKitHost&) = delete;
  WebKitHost& operator=(const WebKitHost&) = delete;
  ~WebKitHost() override;

  // Valid for as long as this window lives.
  [[nodiscard]] WebKitWebView* View() const { return view_; }

 private:
  static gboolean OnViewKeyPress(GtkWidget* view, GdkEventKey* key, gpointer data);
  static gboolean OnTopLevelEvent(GtkWidget* window, GdkEvent* event, gpointer data);

  WebKitWebView* view_;
  GtkWidget* top_level_ = nullptr;

  // The last Tab the view was given, until its copy comes back (see OnTopLevelEvent).
  struct TabPress {
    guint32 time = 0;
    guint keyval = 0;
    guint16 keycode = 0;
  };
  std::optional<TabPress> last_tab_;
};
