/*
 * Answers the window's needs for text scale, field frame, password character and notification text
 * by going to GTK directly, beneath the wxWidgets controls; each function stands alone and shares
 * no state.
 */
#include "app/desktop_metrics.h"

#include <gtk/gtk.h>
#include <wx/textctrl.h>

#include <string>

#include "core/markup_escape.h"

// A screen scaled by 2 is doubled by GTK itself, below the pixels the toolkit counts.
double DesktopTextScale() {
  const double dpi = gdk_screen_get_resolution(gdk_screen_get_default());
  // GDK gives -1 when no resolution is set, hence the test; 120 dpi gives 1.25.
  return dpi > 0 ? dpi / 96 : 1;
}

void FrameField(wxTextCtrl* field, int border, int padding) {
  const std::string rules = "entry { min-height: 0; border-left-width: " + std::to_string(border) +
                            "px; border-right-width: " + std::to_string(border) +
                            "px; padding-left: " + std::to_string(padding) +
                            "px; padding-right: " + std::to_string(padding) + "px; }";
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, rules.c_str(), -1, nullptr);
  // The style context takes its own reference to the provider, so the one held here is released
  // below. Application priority outranks the theme's rules.
  gtk_style_context_add_provider(gtk_widget_get_style_context(field->GetHandle()), GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
}

void ShowPasswordAsStars(wxTextCtrl* field) {
  if (GtkWidget* widget = field->GetHandle(); widget && GTK_IS_ENTRY(widget)) {
    gtk_entry_set_invisible_char(GTK_ENTRY(widget), '*');
  }
}

std::string NotificationBody(std::string_view message) { return EscapeMarkup(message); }
