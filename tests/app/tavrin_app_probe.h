/*
 * Static functions take the window and either return its internal members or call its internal
 * steps directly, without going through signals or widgets. Those returning auto& give the live
 * member, so a reference must not outlive the window.
 */
#pragma once

#include "app/tavrin_app.h"

#include <QTimer>

// Reaches the window's internal state and steps for the tests.
struct TavrinAppProbe {
    static auto& last_frame_bytes(TavrinApp& w) { return w._last_frame_bytes; }
    static auto& drag_pos(TavrinApp& w) { return w._drag_pos; }
    static auto& egg_last_clicked(TavrinApp& w) { return w._egg_last_clicked; }
    static bool egg_dialog_open(TavrinApp& w) { return w._egg_dialog_open; }
    static QTimer* toast_timer(TavrinApp& w) { return w._toast_timer; }
    static void record(TavrinApp& w, const QString& hex) { w._record_history_color(hex); }
    static void history_clicked(TavrinApp& w, const QString& hex) { w._on_history_color_clicked(hex); }
    static void show_easter_egg(TavrinApp& w) { w._show_easter_egg(); }
};
