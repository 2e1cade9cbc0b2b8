#pragma once

#include <QColor>
#include <QImage>
#include <QLine>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>

#include <optional>
#include <utility>

class QPainter;
class QPixmap;

// Shows the square of screen pixels around the pointer enlarged, one screen
// pixel per sharp block, with a faint grid, a two-tone centre marker and a
// rounded blue border. Until it gets an image it shows a no-signal plate.
class MagnifierWidget : public QWidget {
    Q_OBJECT

public:
    explicit MagnifierWidget(int grid_size = 13, QWidget* parent = nullptr,
                             const QString& lang = QStringLiteral("es"));

    // Stores both and repaints; a null image brings back the no-signal look.
    void update_image(const QImage& image, const QColor& center_color);
    void update_pixmap(const QPixmap& pixmap, const QColor& center_color);
    void set_language(const QString& lang);

    QString lang;
    int grid_size;
    int radius;
    QImage image;
    QColor center_color;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _ensure_geometry();
    void _ensure_bands(int w, int h);
    bool _paints_in_bands(const QPainter& painter) const;

    QString _no_signal_text;
    std::optional<QSize> _cached_size;
    std::optional<QPainterPath> _clip_path;
    QVector<QLine> _grid_lines;
    QPen _grid_pen;
    QPen _border_pen;
    QRectF _border_rect;
    int _cx = 0;
    int _cy = 0;
    int _cw = 0;
    int _ch = 0;
    // The same picture on the raster engine, in pieces small enough to stay
    // on the painting thread: image bands (target, source) along the edges
    // and the blocks within them; the
    // vertical grid lines and the border each drawn once under the clip.
    QVector<std::pair<QRect, QRect>> _image_bands;
    std::pair<QRect, QRect> _image_inside;
    QImage _grid_layer;  // the vertical lines
    QVector<QRect> _horizontal_rows;
    QImage _border_layer;
    QVector<QRect> _border_strips;
};
