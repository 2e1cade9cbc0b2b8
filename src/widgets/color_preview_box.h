#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QVector>

// The large swatch of the current colour. It paints itself, and only when
// one of its colours changed, so the capture tick may feed it every frame.
class QPainter;

class ColorPreviewBox : public QFrame {
    Q_OBJECT

public:
    explicit ColorPreviewBox(QWidget* parent = nullptr);

    void set_colors(const QColor& bg_color, const QColor& border_color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF _shape() const;
    bool _paint_from_layers(QPainter& painter);
    void _ensure_layers();

    QColor _bg_color;
    QColor _border_color;
    // Per size and border colour, for painting on the raster engine.
    QSize _layers_size;
    QColor _layers_border;
    QImage _shape_mask;    // white through the rounded shape's coverage
    QImage _border_layer;  // the border alone
    QImage _cover;         // the fill's colour through the mask, rebuilt per paint
    QVector<QRect> _rim_strips;
};
