/*
 * Declares the main window, which turns the pixels around the pointer into a magnified grid, a
 * colour preview and four colour codes. update_capture puts the pointer in last_pos and the centre
 * pixel in last_color, and _update_ui_values writes both to the labels and cards. Freezing stops
 * that flow at its start; the colour dialog and a click in the history put their own colour into
 * last_color instead. The private fields for the last frame, colour and position remember what is
 * on show, so that unchanged values are not written again.
 */
#pragma once

#include "app/resource_path.h"
#include "capture/pixel_capture.h"
#include "core/color_converter.h"
#include "core/rgb.h"

#include <QMainWindow>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class ClickableLogoLabel;
class ColorFormatCard;
class ColorHistoryWidget;
class ColorPreviewBox;
class MagnifierWidget;
class QFrame;
class QLabel;
class QPushButton;
class QShortcut;
class QTimer;
class Win32Api;

// The program's one window: frameless, translucent around a rounded frame,
// pinned on top at start, reading the pointer's neighbourhood every 16 ms.
class TavrinApp : public QMainWindow {
    Q_OBJECT

public:
    // Any language other than exactly "es" or "en" is detected from the
    // system. `screen` reaches the screen for the capturer; the platform's
    // own when none is given. `resolve_asset` finds the images of the window
    // and its dialogs; resource_path unless a test looks elsewhere.
    explicit TavrinApp(const std::optional<QString>& lang = std::nullopt,
                       std::shared_ptr<Win32Api> screen = nullptr,
                       AssetResolver resolve_asset = {});
    ~TavrinApp() override;

    void toggle_theme();
    void toggle_language();
    void set_language(const QString& lang);
    void toggle_freeze();
    void open_color_dialog();
    void open_about_dialog();
    void update_capture();
    void show_toast(const QString& message);

    QString lang;
    QString icon_path;
    QString png_icon_path;
    QString company_logo_path;
    bool is_frozen = false;
    bool always_on_top = true;
    bool dark_mode = false;
    ColorModel last_color{255, 255, 255};
    ScreenPoint last_pos;
    // Side of the magnified square in pixels. The capturer delivers 2 * radius + 1 pixels a side,
    // here 2 * 6 + 1 = 13, while the image is built from grid_size, so this must stay odd: 14
    // would give radius 7 and rows of 15 pixels read as rows of 14.
    int grid_size = 13;
    // Worked out once, after grid_size because members are initialised in declaration order; a
    // later change of grid_size does not reach it.
    int radius = grid_size / 2;
    std::unique_ptr<PixelCapturer> capturer;

    QFrame* root_container = nullptr;
    QLabel* lbl_logo = nullptr;
    QLabel* lbl_title = nullptr;
    QLabel* badge_status = nullptr;
    QPushButton* btn_lang = nullptr;
    QPushButton* btn_about = nullptr;
    QPushButton* btn_theme = nullptr;
    QPushButton* btn_pin = nullptr;
    QPushButton* btn_min = nullptr;
    QPushButton* btn_close = nullptr;
    MagnifierWidget* magnifier = nullptr;
    ColorPreviewBox* preview_box = nullptr;
    QLabel* lbl_coords = nullptr;
    QLabel* lbl_hex_preview = nullptr;
    ColorFormatCard* card_hex = nullptr;
    ColorFormatCard* card_rgb = nullptr;
    ColorFormatCard* card_hsl = nullptr;
    ColorFormatCard* card_cmyk = nullptr;
    ColorHistoryWidget* history_widget = nullptr;
    QLabel* lbl_toast = nullptr;
    QPushButton* btn_freeze = nullptr;
    QPushButton* btn_palette = nullptr;
    QLabel* lbl_hint = nullptr;
    ClickableLogoLabel* lbl_company_logo = nullptr;
    QTimer* timer = nullptr;
    QShortcut* space_shortcut = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct TavrinAppProbe;

    void _apply_window_flags();
    void _init_ui();
    void _set_always_on_top(bool enable);
    void _set_frozen_state(bool frozen);
    void _update_ui_values(bool force = false);
    void _record_history_color(const QString& hex_code);
    void _on_history_color_clicked(const QString& hex_code);
    void _on_history_color_removed(const QString& hex_code);
    void _on_history_cleared();
    void _show_easter_egg();
    void _refresh_styles();
    void _take_focus_back();
    void _apply_theme(bool dark);
    void _pin_preview_labels();
    void _center_hex_preview();

    AssetResolver _resolve_asset;
    QTimer* _toast_timer = nullptr;
    std::optional<QPoint> _drag_pos;
    // Empty after a failed grab and after unfreezing. Either way the next successful grab compares
    // unequal and is drawn.
    std::optional<std::vector<std::uint8_t>> _last_frame_bytes;
    // Empty until a colour has been shown; an empty optional differs from every value, so the
    // first update fills the cards without being forced.
    std::optional<Rgb> _last_rgb_shown;
    std::optional<ScreenPoint> _last_coords_shown;
    std::optional<bool> _last_preview_is_dark;
    // Upper-case code of the latest history click, kept to recognise a pair of clicks; removing or
    // clearing colours forgets it.
    std::optional<QString> _egg_last_clicked;
    bool _egg_dialog_open = false;
};
