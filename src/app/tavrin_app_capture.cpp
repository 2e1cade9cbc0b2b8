// The live side of the main window: the capture tick, the value displays,
// freezing and the colour dialog.
#include "app/tavrin_app.h"

#include "app/main_window_style.h"
#include "capture/grid_image.h"
#include "capture/pixel_capture.h"
#include "core/i18n.h"
#include "widgets/color_format_card.h"
#include "widgets/color_preview_box.h"
#include "widgets/magnifier_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

QString coords_text(const ScreenPoint& pos)
{
    return u"X: %1  |  Y: %2"_s.arg(pos.x).arg(pos.y);
}

QString hex_of(const ColorModel& color)
{
    return QString::fromStdString(color.hex_code());
}

} // namespace

// One tick: pointer, then pixels, then colour, each step leaving the display alone when its value
// has not changed. While frozen it returns before touching last_pos or last_color, so both keep
// the values they had.
void TavrinApp::update_capture()
{
    if (is_frozen)
        return;

    last_pos = capturer->get_cursor_position();
    // The coordinates follow the pointer even when the frame is unchanged.
    if (last_pos != _last_coords_shown) {
        // Recorded here as well as in _update_ui_values, which then finds the position already
        // shown and does not write the label twice.
        _last_coords_shown = last_pos;
        lbl_coords->setText(coords_text(last_pos));
    }

    auto grid = capturer->grab_region_raw(last_pos.x, last_pos.y, radius);
    // The test for bytes comes first because two empty optionals are equal: without it, a second
    // failed grab in a row would count as an unchanged frame.
    if (grid.bytes && grid.bytes == _last_frame_bytes)
        return;
    _last_frame_bytes = std::move(grid.bytes);

    QImage image;
    if (_last_frame_bytes) {
        // Reads grid_size * grid_size * 4 bytes, 13 * 13 * 4 = 676, which is what a grab with
        // radius 6 returns.
        image = opaque_grid_image(_last_frame_bytes->data(), grid_size);
    } else {
        // A failed grab shows as a black square, matching the black centre colour that the
        // capturer returns with it.
        image = QImage(grid_size, grid_size, QImage::Format_RGB32);
        image.fill(QColor(0, 0, 0));
    }
    const Rgb center = grid.center;
    magnifier->update_image(image, QColor(center.r, center.g, center.b));

    // _last_rgb_shown is only compared here and is left for _update_ui_values to set. Set at this
    // point, it would already equal the new colour and the cards would keep the old codes.
    if (center != _last_rgb_shown) {
        last_color = ColorModel::from_rgb(center.r, center.g, center.b);
        _update_ui_values();
    }
}

// Brings the labels, cards and preview in line with last_color and last_pos. Codes, coordinates
// and label styles are each written only when they differ from what was last shown, or when force
// is true; the preview box gets its colours on every call, since its border also depends on the
// theme.
void TavrinApp::_update_ui_values(bool force)
{
    const Rgb rgb = last_color.rgb_tuple();
    if (force || rgb != _last_rgb_shown) {
        const QString hex = hex_of(last_color);
        card_hex->set_value(hex);
        card_rgb->set_value(QString::fromStdString(last_color.rgb_str()));
        card_hsl->set_value(QString::fromStdString(last_color.hsl_str()));
        card_cmyk->set_value(QString::fromStdString(last_color.cmyk_str()));
        lbl_hex_preview->setText(hex);
        // Follows setText, as the room the code takes up can change with its characters.
        _center_hex_preview();
        _last_rgb_shown = rgb;
    }

    if (force || last_pos != _last_coords_shown) {
        lbl_coords->setText(coords_text(last_pos));
        _last_coords_shown = last_pos;
    }

    // The border follows the theme; the label contrast follows the colour.
    preview_box->set_colors(QColor(rgb.r, rgb.g, rgb.b),
                            dark_mode ? QColor(255, 255, 255, 64) : QColor(0, 0, 0, 38));

    const bool is_dark = last_color.is_dark();
    // The style sheets are set again only when the colour crosses between dark and light, not for
    // each new colour: white text on a dark colour, near-black on a light one.
    if (force || is_dark != _last_preview_is_dark) {
        lbl_hex_preview->setStyleSheet(
            u"color: %1; font-weight: 800; font-size: 27px; letter-spacing: 0.5px; background: transparent;"_s
                .arg(is_dark ? u"#FFFFFF"_s : u"#1A1D24"_s));
        lbl_coords->setStyleSheet(u"color: %1; font-size: 11px; font-weight: 600; background: transparent;"_s
                                      .arg(is_dark ? u"rgba(255, 255, 255, 0.85)"_s : u"rgba(26, 29, 36, 0.85)"_s));
        _last_preview_is_dark = is_dark;
    }
}

void TavrinApp::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        toggle_freeze();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Switches the state and its badge and button, without copying or recording anything, so the
// colour dialog can freeze the window and handle its own colour afterwards.
void TavrinApp::_set_frozen_state(bool frozen)
{
    is_frozen = frozen;
    if (frozen) {
        badge_status->setText(i18n::tr(lang, u"status_paused"_s));
        badge_status->setObjectName(u"statusBadgeFrozen"_s);
        btn_freeze->setText(i18n::tr(lang, u"btn_resume"_s));
        btn_freeze->setObjectName(u"btnResume"_s);
    } else {
        // The next tick redraws even over an unchanged screen.
        _last_frame_bytes.reset();
        badge_status->setText(i18n::tr(lang, u"status_live"_s));
        badge_status->setObjectName(u"statusBadgeLive"_s);
        btn_freeze->setText(i18n::tr(lang, u"btn_freeze"_s));
        btn_freeze->setObjectName(u"btnFreeze"_s);
    }
    // Comes last because the object names have just changed: style rules that select by name need
    // to be applied again.
    _refresh_styles();
}

// Only freezing copies the colour, shows the toast and records it in the history; resuming just
// restarts the capture.
void TavrinApp::toggle_freeze()
{
    const bool frozen = !is_frozen;
    _set_frozen_state(frozen);
    if (!frozen)
        return;
    // Read after the freeze, so the clipboard, the toast and the history all get the same colour.
    const QString hex = hex_of(last_color);
    QApplication::clipboard()->setText(hex);
    show_toast(i18n::tr(lang, u"toast_color_copied"_s, {{u"hex_val"_s, hex}}));
    _record_history_color(hex);
}

void TavrinApp::open_color_dialog()
{
    // What getColor does, with a sheet of the dialog's own.
    QPointer<QColorDialog> dialog = new QColorDialog(QColor(hex_of(last_color)), this);
    dialog->setWindowTitle(i18n::tr(lang, u"palette_dialog_title"_s));
    dialog->setStyleSheet(colour_dialog_style_sheet());
    // exec runs an event loop of its own, so ticks can go on and last_color can change while the
    // dialog is open.
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // Gone with its parent if the window went away during the run.
    if (!dialog)
        return;
    // Taken before the dialog is deleted. A cancelled dialog yields an invalid QColor, which ends
    // the method below with the frozen state and last_color untouched.
    const QColor chosen = accepted ? dialog->selectedColor() : QColor();
    delete dialog;
    _take_focus_back();
    if (!chosen.isValid())
        return;
    // Frozen first, so that no later tick replaces the chosen colour.
    if (!is_frozen)
        _set_frozen_state(true);
    last_color = ColorModel::from_rgb(chosen.red(), chosen.green(), chosen.blue());
    const QString hex = hex_of(last_color);
    QApplication::clipboard()->setText(hex);
    _update_ui_values(true);
    show_toast(i18n::tr(lang, u"toast_color_selected"_s, {{u"hex_val"_s, hex}}));
    _record_history_color(hex);
}
