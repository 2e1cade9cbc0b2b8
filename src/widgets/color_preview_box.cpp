/*
 * Paints a rounded, bordered swatch from two stored colours and requests a repaint only when
 * set_colors brings a different one.
 */
#include "widgets/color_preview_box.h"

#include <QPainter>

ColorPreviewBox::ColorPreviewBox(QWidget* parent)
    : QFrame(parent), _bg_color(QStringLiteral("#FFFFFF")), _border_color(0, 0, 0, 38)
{
}

void ColorPreviewBox::set_colors(const QColor& bg_color, const QColor& border_color)
{
    if (bg_color == _bg_color && border_color == _border_color)
        return;
    _bg_color = bg_color;
    _border_color = border_color;
    update();
}

void ColorPreviewBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(_bg_color);
    painter.setPen(QPen(_border_color, 2));
    // The 2 px pen is centred on the outline, so an inset of 1 px keeps the whole border inside
    // the widget.
    painter.drawRoundedRect(QRectF(1, 1, width() - 2, height() - 2), 8, 8);
}
