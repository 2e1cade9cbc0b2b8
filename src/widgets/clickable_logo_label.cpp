#include "widgets/clickable_logo_label.h"

#include <QMouseEvent>

ClickableLogoLabel::ClickableLogoLabel(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
}

void ClickableLogoLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit clicked();
        // Taken here, so the press does not start a drag of the window below.
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}
