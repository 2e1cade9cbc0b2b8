/*
 * Keeps a list of recent colours, newest first, and mirrors it in a fixed row of slots. Slot
 * signals lead back here: a click copies and announces the colour, the other two edit the list.
 * Every edit changes _history first, then calls _refresh_slots, and removals and clearing emit
 * their signal last, so listeners find list and slots in agreement. The list holds upper-case
 * codes without duplicates.
 */
#include "widgets/history_widget.h"

#include "core/i18n.h"
#include "widgets/color_slot.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString header_text(const QString& lang, int max_items)
{
    return i18n::tr(lang, QStringLiteral("history_header"), {{QStringLiteral("max_items"), max_items}});
}

} // namespace

ColorHistoryWidget::ColorHistoryWidget(int max_items, QWidget* parent, const QString& lang)
    : QWidget(parent), lang(lang), max_items(max_items)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(6);

    auto* header_row = new QHBoxLayout();
    header_row->setContentsMargins(0, 0, 0, 0);
    header_row->setSpacing(6);

    header = new QLabel(header_text(lang, max_items));
    header->setObjectName(QStringLiteral("historyHeader"));
    header_row->addWidget(header);
    header_row->addStretch();

    btn_clear_all = new QPushButton(i18n::tr(lang, QStringLiteral("history_btn_clear")));
    btn_clear_all->setObjectName(QStringLiteral("btnClearHistory"));
    btn_clear_all->setFocusPolicy(Qt::NoFocus);
    btn_clear_all->setCursor(QCursor(Qt::PointingHandCursor));
    btn_clear_all->setToolTip(i18n::tr(lang, QStringLiteral("history_tooltip_clear")));
    // Shown by _refresh_slots once there is something to clear.
    btn_clear_all->setVisible(false);
    connect(btn_clear_all, &QPushButton::clicked, this, &ColorHistoryWidget::clear_history);
    header_row->addWidget(btn_clear_all);

    layout->addLayout(header_row);

    auto* slots_container = new QWidget();
    slots_layout = new QHBoxLayout(slots_container);
    slots_layout->setContentsMargins(0, 0, 0, 0);
    slots_layout->setSpacing(8);

    // All slots are created up front and never added or removed later; slot i shows entry i of the
    // history. They start without a parent, and adding them to the layout gives them to the
    // container.
    for (int i = 0; i < max_items; ++i) {
        auto* slot = new ColorSlot(nullptr, lang);
        connect(slot, &ColorSlot::clicked, this, &ColorHistoryWidget::_on_slot_clicked);
        connect(slot, &ColorSlot::remove_requested, this, &ColorHistoryWidget::remove_color);
        connect(slot, &ColorSlot::clear_all_requested, this, &ColorHistoryWidget::clear_history);
        color_slots.append(slot);
        slots_layout->addWidget(slot);
    }

    layout->addWidget(slots_container);
}

// Puts a colour in front and returns whether the list changed; the return value is the only
// notice, as no signal is emitted. With A, B, C stored, adding B gives B, A, C, while adding A
// again returns false.
bool ColorHistoryWidget::add_color(const QString& hex_code)
{
    const QString code = hex_code.toUpper();
    if (!_history.isEmpty() && _history.first() == code)
        return false;

    // Must come before the prepend: afterwards it would find the new entry first and leave the old
    // one.
    _history.removeOne(code);
    _history.prepend(code);
    // Drops the oldest entries. The empty check ends the loop even if max_items were negative.
    while (!_history.isEmpty() && _history.size() > max_items)
        _history.removeLast();

    _refresh_slots();
    return true;
}

void ColorHistoryWidget::remove_color(const QString& hex_code)
{
    // Taken before the refresh, which may change the slot that holds the argument.
    const QString code = hex_code.toUpper();
    // An unknown colour causes neither a refresh nor a signal.
    if (!_history.removeOne(code))
        return;
    _refresh_slots();
    emit color_removed(code);
}

void ColorHistoryWidget::clear_history()
{
    // Clearing an empty history stays silent, so history_cleared means that colours were dropped.
    if (_history.isEmpty())
        return;
    _history.clear();
    _refresh_slots();
    emit history_cleared();
}

void ColorHistoryWidget::set_language(const QString& lang)
{
    this->lang = lang;
    header->setText(header_text(lang, max_items));
    btn_clear_all->setText(i18n::tr(lang, QStringLiteral("history_btn_clear")));
    btn_clear_all->setToolTip(i18n::tr(lang, QStringLiteral("history_tooltip_clear")));
    // Each slot translates its own tooltips; colours and order stay as they are.
    for (ColorSlot* slot : color_slots)
        slot->set_language(lang);
}

// Rewrites the whole row from the list, because one insertion or removal shifts the entries after
// it. Slots past the end of the list are cleared.
void ColorHistoryWidget::_refresh_slots()
{
    btn_clear_all->setVisible(!_history.isEmpty());
    for (int i = 0; i < color_slots.size(); ++i) {
        if (i < _history.size())
            color_slots[i]->set_color(_history[i]);
        else
            color_slots[i]->clear_slot();
    }
}

// Picking a colour does not move it to the front here. The clipboard is set before the signal, so
// receivers already find the code there.
void ColorHistoryWidget::_on_slot_clicked(const QString& hex_code)
{
    QApplication::clipboard()->setText(hex_code);
    emit color_selected(hex_code);
}
