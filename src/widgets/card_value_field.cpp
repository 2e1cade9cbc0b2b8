#include "widgets/card_value_field.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QRegion>

CardValueField::CardValueField(QWidget* parent) : QLineEdit(parent) {}

void CardValueField::set_paints_card_ground(bool on)
{
    _paints_card_ground = on;
    setAttribute(Qt::WA_OpaquePaintEvent, on);
    if (QWidget* card = parentWidget()) {
        if (on)
            card->installEventFilter(this);
        else
            card->removeEventFilter(this);
    }
    update();
}

// The sheet's polish clears the attribute (the field's rule says
// "background: transparent"); it is set again after each.
bool CardValueField::event(QEvent* event)
{
    const bool handled = QLineEdit::event(event);
    if (_paints_card_ground && (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange))
        setAttribute(Qt::WA_OpaquePaintEvent);
    return handled;
}

// An opaque child is left out of its parent's repaints, so a change of the
// card's look that leaves the value alone (its sheet's hover rule, a new
// sheet) must repaint the field itself.
bool CardValueField::eventFilter(QObject* watched, QEvent* event)
{
    if (_paints_card_ground && watched == parentWidget()) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
            _ground = QColor();
            update();
            break;
        default:
            break;
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

// One pixel of the card's own painting under the field's centre: the card's
// ground is flat there, and its colour follows the sheet's hover rule.
QColor CardValueField::_card_ground()
{
    QWidget* card = parentWidget();
    const qint64 palette_key = card->palette().cacheKey();
    const bool hovered = card->underMouse();
    if (_ground.isValid() && palette_key == _ground_palette && hovered == _ground_hovered)
        return _ground;
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(Qt::transparent);
    const QPoint centre = geometry().center();
    card->render(&pixel, QPoint(), QRegion(centre.x(), centre.y(), 1, 1), QWidget::DrawWindowBackground);
    _ground = pixel.pixelColor(0, 0);
    _ground_palette = palette_key;
    _ground_hovered = hovered;
    return _ground;
}

void CardValueField::paintEvent(QPaintEvent* event)
{
    if (_paints_card_ground && parentWidget()) {
        QPainter painter(this);
        painter.fillRect(rect(), _card_ground());
    }
    QLineEdit::paintEvent(event);
}
