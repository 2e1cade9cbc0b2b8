/*
 * Shows one history colour and turns mouse input on it into signals. The slot changes no history
 * itself: left press, remove button and menu only emit the colour's code or a request to clear,
 * and the owner answers by calling set_color or clear_slot. hex_code decides between filled and
 * empty, and every input handler checks it first, so an empty slot emits nothing.
 */
#include "widgets/color_slot.h"

#include "core/i18n.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int SLOT_WIDTH = 62;
constexpr int SLOT_HEIGHT = 68;
constexpr int REMOVE_BUTTON_SIDE = 16;

QString slot_tooltip(const QString& lang, const QString& hex_code)
{
    return i18n::tr(lang, QStringLiteral("history_slot_tooltip"), {{QStringLiteral("hex_code"), hex_code}});
}

} // namespace

ColorSlot::ColorSlot(QWidget* parent, const QString& lang) : QFrame(parent), lang(lang)
{
    setObjectName(QStringLiteral("colorSlot"));
    // Must precede the placing of the remove button, which relies on width().
    setFixedSize(SLOT_WIDTH, SLOT_HEIGHT);
    setCursor(QCursor(Qt::PointingHandCursor));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(3);

    color_box = new QFrame();
    color_box->setObjectName(QStringLiteral("slotColorBox"));
    color_box->setFixedHeight(36);

    lbl_hex = new QLabel(QStringLiteral("---"));
    lbl_hex->setObjectName(QStringLiteral("slotHexLabel"));
    lbl_hex->setAlignment(Qt::AlignCenter);

    layout->addWidget(color_box);
    layout->addWidget(lbl_hex);

    // Floats over the swatch's top right corner, outside the layout.
    btn_remove = new QPushButton(QStringLiteral("×"), this);
    btn_remove->setObjectName(QStringLiteral("slotRemoveBtn"));
    btn_remove->setFixedSize(REMOVE_BUTTON_SIDE, REMOVE_BUTTON_SIDE);
    // With a width of 62 this is x = 44; the 16 px button then ends 2 px from the right edge,
    // matching the 2 px at the top.
    btn_remove->move(width() - 18, 2);
    btn_remove->setCursor(QCursor(Qt::PointingHandCursor));
    btn_remove->setFocusPolicy(Qt::NoFocus);
    btn_remove->setToolTip(i18n::tr(lang, QStringLiteral("history_tooltip_remove")));
    // Hidden until enterEvent finds the pointer over a filled slot.
    btn_remove->setVisible(false);
    connect(btn_remove, &QPushButton::clicked, this, &ColorSlot::_on_remove_clicked);
}

// Fills or refills the slot. The code goes unchanged into the label and the style sheet, so it
// must be a colour that style sheets understand. The remove button is left as it is: if the slot
// is filled while the pointer rests on it, the button appears at the next entry.
void ColorSlot::set_color(const QString& hex_code)
{
    this->hex_code = hex_code;
    lbl_hex->setText(hex_code);
    color_box->setStyleSheet(QStringLiteral("background-color: ") + hex_code
                             + QStringLiteral("; border: 1px solid rgba(0, 0, 0, 0.2); border-radius: 6px;"));
    setToolTip(slot_tooltip(lang, hex_code));
}

void ColorSlot::clear_slot()
{
    hex_code.clear();
    lbl_hex->setText(QStringLiteral("---"));
    color_box->setStyleSheet(QString());
    setToolTip(QString());
    // The pointer may still be over the slot, for example just after its remove button was
    // clicked, and no leave event comes to hide the button.
    btn_remove->setVisible(false);
}

void ColorSlot::set_language(const QString& lang)
{
    this->lang = lang;
    btn_remove->setToolTip(i18n::tr(lang, QStringLiteral("history_tooltip_remove")));
    // An empty slot has no tooltip and must not gain one through a language change.
    if (!hex_code.isEmpty())
        setToolTip(slot_tooltip(lang, hex_code));
}

void ColorSlot::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !hex_code.isEmpty()) {
        // The signal passes a reference, and a handler may rewrite hex_code while it runs; the
        // local copy keeps the argument stable for all receivers.
        const QString code = hex_code;
        emit clicked(code);
    }
    // Reached after a handled left press too, so the base class sees every press.
    QFrame::mousePressEvent(event);
}

void ColorSlot::enterEvent(QEnterEvent* event)
{
    if (!hex_code.isEmpty()) {
        btn_remove->setVisible(true);
        // Keeps the button above the swatch, which it overlaps.
        btn_remove->raise();
    }
    QFrame::enterEvent(event);
}

void ColorSlot::leaveEvent(QEvent* event)
{
    btn_remove->setVisible(false);
    QFrame::leaveEvent(event);
}

// Opens the menu for a filled slot and waits for the choice. Copying reuses the clicked signal, so
// it has the same effect as a left press.
void ColorSlot::contextMenuEvent(QContextMenuEvent* event)
{
    if (hex_code.isEmpty())
        return;

    // Parented to the slot so the main window's sheet reaches it; lives only
    // as long as this handler.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("historyContextMenu"));
    QAction* copy_action = menu.addAction(
        i18n::tr(lang, QStringLiteral("history_ctx_copy"), {{QStringLiteral("hex_code"), hex_code}}));
    QAction* remove_action = menu.addAction(i18n::tr(lang, QStringLiteral("history_ctx_remove")));
    menu.addSeparator();
    QAction* clear_action = menu.addAction(i18n::tr(lang, QStringLiteral("history_ctx_clear")));

    // Blocks in its own event loop until the menu closes. Dismissing it returns null, which
    // matches none of the actions, so nothing is emitted.
    QAction* chosen = menu.exec(event->globalPos());
    // A copy: the handlers may refill this very slot while the signal runs.
    const QString code = hex_code;
    if (chosen == copy_action)
        emit clicked(code);
    else if (chosen == remove_action)
        emit remove_requested(code);
    else if (chosen == clear_action)
        emit clear_all_requested();
}

void ColorSlot::_on_remove_clicked()
{
    if (!hex_code.isEmpty()) {
        // Copied because removing a colour normally refills or clears this slot before the signal
        // returns.
        const QString code = hex_code;
        emit remove_requested(code);
    }
}
