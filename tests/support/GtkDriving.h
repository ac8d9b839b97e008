#pragma once
// What a user sees and types, at GTK's level: a widget's own drawing read
// back as pixels, and key presses handed to a window as the X server would
// hand them. Neither depends on other windows of the shared test display
// overlapping ours or holding the keyboard focus.
#include <gtk/gtk.h>

#include <cstdint>

#include <wx/image.h>
#include <wx/window.h>

namespace kw::test {

// The widget drawn by GTK onto white, at its allocated size.
inline wxImage WidgetPixels(wxWindow* window) {
    auto* widget = static_cast<GtkWidget*>(window->GetHandle());
    const int width = gtk_widget_get_allocated_width(widget);
    const int height = gtk_widget_get_allocated_height(widget);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    gtk_widget_draw(widget, cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    wxImage image(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x);
            image.SetRGB(x, y, (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
        }
    cairo_surface_destroy(surface);
    return image;
}

// Presses and releases a key (a GDK key value such as GDK_KEY_Return) in
// the top-level window of window, which passes it to its focused widget.
inline void PressKey(wxWindow* window, guint keyval) {
    wxWindow* top = wxGetTopLevelParent(window);
    GdkWindow* target = gtk_widget_get_window(static_cast<GtkWidget*>(top->GetHandle()));
    GdkDisplay* display = gdk_window_get_display(target);
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    guint16 code = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys,
                                          &count) &&
        count > 0)
        code = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        event->key.window = GDK_WINDOW(g_object_ref(target));
        event->key.send_event = TRUE;
        event->key.time = GDK_CURRENT_TIME;
        event->key.keyval = keyval;
        event->key.hardware_keycode = code;
        event->key.string = g_strdup("");
        gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
}

// The window manager's word that the top-level window of window is the
// active one now, as after a click on its title: GTK then gives its focus
// widget the focus, and wx learns which control that is.
inline void ActivateWindow(wxWindow* window) {
    wxWindow* top = wxGetTopLevelParent(window);
    GdkEvent* event = gdk_event_new(GDK_FOCUS_CHANGE);
    event->focus_change.window =
        GDK_WINDOW(g_object_ref(gtk_widget_get_window(static_cast<GtkWidget*>(top->GetHandle()))));
    event->focus_change.send_event = TRUE;
    event->focus_change.in = TRUE;
    gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(
                                    gdk_window_get_display(event->focus_change.window))));
    gtk_main_do_event(event);
    gdk_event_free(event);
}

// Whether GTK gives the key presses of its window to window (or to a
// widget inside it).
inline bool HoldsKeyboardFocus(wxWindow* window) {
    auto* top = static_cast<GtkWidget*>(wxGetTopLevelParent(window)->GetHandle());
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top));
    auto* own = static_cast<GtkWidget*>(window->GetHandle());
    return focus && (focus == own || gtk_widget_is_ancestor(focus, own));
}

}  // namespace kw::test
