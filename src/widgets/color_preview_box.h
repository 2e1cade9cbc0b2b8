#pragma once

#include <QColor>
#include <QFrame>

// The large swatch of the current colour. It paints itself, and only when
// one of its colours changed, so the capture tick may feed it every frame.
class ColorPreviewBox : public QFrame {
    Q_OBJECT

public:
    explicit ColorPreviewBox(QWidget* parent = nullptr);

    void set_colors(const QColor& bg_color, const QColor& border_color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _bg_color;
    QColor _border_color;
};
