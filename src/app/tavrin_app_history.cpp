// The main window's side of the colour history, and the hidden surprise
// that two of its colours open.
#include "app/tavrin_app.h"

#include "app/logo_loader.h"
#include "core/i18n.h"
#include "surprise/easter_egg_dialog.h"
#include "widgets/history_widget.h"

#include <QScopeGuard>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both codes are in upper case, as the comparisons below are exact and the codes compared with
// them are upper-cased first.
const QString EGG_FIRST = u"#3C7A2E"_s;
const QString EGG_SECOND = u"#A45BD1"_s;
constexpr int EGG_DELAY_MS = 80;

// "#RRGGBB" (any number of leading '#') as three channels; empty when the
// code does not read that way.
std::optional<Rgb> parse_hex_code(QString code)
{
    // For "#3C7A2E" the pairs 3C, 7A and 2E give 60, 122 and 46. A code that is too short fails
    // because an empty pair does not convert; characters after the sixth are ignored.
    while (code.startsWith(u'#'))
        code.remove(0, 1);
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        channels[i] = code.mid(i * 2, 2).toInt(&ok, 16);
        if (!ok)
            return std::nullopt;
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

} // namespace

// Adds the colour and opens the surprise when the two newest entries are the special pair, in
// either order. When add_color returns false the pair is not checked.
void TavrinApp::_record_history_color(const QString& hex_code)
{
    if (!history_widget->add_color(hex_code.toUpper()))
        return;

    const QStringList& history = history_widget->history();
    if (history.size() < 2)
        return;
    const QString& newest = history[0];
    const QString& second = history[1];
    if ((newest == EGG_SECOND && second == EGG_FIRST) || (newest == EGG_FIRST && second == EGG_SECOND)) {
        _egg_last_clicked.reset();
        // With this as the context object, the delayed call is dropped if the window is destroyed
        // first.
        QTimer::singleShot(EGG_DELAY_MS, this, &TavrinApp::_show_easter_egg);
    }
}

// Shows the clicked colour without freezing, so a later tick can replace it. A code that does not
// parse leaves the display alone but still gets its toast and is remembered.
void TavrinApp::_on_history_color_clicked(const QString& hex_code)
{
    if (const auto rgb = parse_hex_code(hex_code)) {
        last_color = ColorModel(rgb->r, rgb->g, rgb->b);
        _update_ui_values(true);
    }
    show_toast(i18n::tr(lang, u"toast_history_copied"_s, {{u"hex_code"_s, hex_code}}));

    const QString code = hex_code.toUpper();
    // Here the order counts, unlike in _record_history_color: #3C7A2E and then #A45BD1 opens the
    // surprise, while the reverse only leaves #3C7A2E remembered as a possible first click.
    if (_egg_last_clicked == EGG_FIRST && code == EGG_SECOND) {
        _egg_last_clicked.reset();
        QTimer::singleShot(EGG_DELAY_MS, this, &TavrinApp::_show_easter_egg);
        return;
    }
    _egg_last_clicked = code;
}

void TavrinApp::_on_history_color_removed(const QString& hex_code)
{
    // A removal between the two clicks breaks the pair, which then has to start again.
    _egg_last_clicked.reset();
    show_toast(i18n::tr(lang, u"toast_history_removed"_s, {{u"hex_code"_s, hex_code}}));
}

void TavrinApp::_on_history_cleared()
{
    _egg_last_clicked.reset();
    show_toast(i18n::tr(lang, u"toast_history_cleared"_s));
}

void TavrinApp::_show_easter_egg()
{
    // The dialog's exec runs an event loop in which a second delayed call can arrive; the flag
    // keeps that call from opening another dialog on top.
    if (_egg_dialog_open)
        return;
    _egg_dialog_open = true;
    // Cleared on every way out, so a later trigger can open a new dialog.
    const auto guard = qScopeGuard([this] { _egg_dialog_open = false; });

    const QPixmap logo = load_trimmed_logo_pixmap(company_logo_path, 22);
    EasterEggDialog dialog(dark_mode, logo, this, lang);
    dialog.setModal(true);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    dialog.exec();
    _take_focus_back();
}
