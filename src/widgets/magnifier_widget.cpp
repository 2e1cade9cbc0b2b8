#include "widgets/magnifier_widget.h"

#include "core/i18n.h"
#include "widgets/pixel_exact_painting.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

constexpr int WIDGET_SIDE = 130;
constexpr qreal CORNER_RADIUS = 8;
// Above this luminance the centre block gets a black marker.
constexpr double MARKER_LUMINANCE_THRESHOLD = 0.6;

int truncated(double value) { return static_cast<int>(value); }

// The raster engine splits a fill of 96 or more spans (rows, here) across
// its thread pool and waits for it; on a window repainted sixty times a
// second the hand-offs cost more than the fills. Pieces stay below.
constexpr int MAX_BAND_ROWS = 95;
// The border and its rounded corners lie within this band along each edge.
constexpr int RIM = 10;

} // namespace

// An even grid_size is raised by one so that a single middle cell exists: 12 becomes 13, with
// radius 6. The initialiser of radius reads the adjusted member, which works because grid_size is
// declared before radius.
MagnifierWidget::MagnifierWidget(int grid_size, QWidget* parent, const QString& lang)
    : QWidget(parent),
      lang(lang),
      grid_size(grid_size % 2 == 0 ? grid_size + 1 : grid_size),
      radius(static_cast<int>(std::floor(this->grid_size / 2.0))),
      center_color(255, 255, 255),
      _no_signal_text(i18n::tr(lang, QStringLiteral("magnifier_no_signal"))),
      _grid_pen(QColor(255, 255, 255, 45), 1),
      _border_pen(QColor(QStringLiteral("#3B82F6")), 2)
{
    setFixedSize(WIDGET_SIDE, WIDGET_SIDE);
    setToolTip(i18n::tr(lang, QStringLiteral("magnifier_tooltip")));
}

void MagnifierWidget::update_image(const QImage& image, const QColor& center_color)
{
    this->image = image;
    this->center_color = center_color;
    update();
}

void MagnifierWidget::update_pixmap(const QPixmap& pixmap, const QColor& center_color)
{
    update_image(pixmap.isNull() ? QImage() : pixmap.toImage(), center_color);
}

void MagnifierWidget::set_language(const QString& lang)
{
    this->lang = lang;
    _no_signal_text = i18n::tr(lang, QStringLiteral("magnifier_no_signal"));
    setToolTip(i18n::tr(lang, QStringLiteral("magnifier_tooltip")));
    update();
}

void MagnifierWidget::_ensure_geometry()
{
    const QSize size(width(), height());
    if (_cached_size == size)
        return;
    _cached_size = size;

    const int w = size.width();
    const int h = size.height();
    // The width alone sets the cell on both axes.
    const double cell = static_cast<double>(w) / grid_size;

    QPainterPath clip;
    clip.addRoundedRect(0.5, 0.5, w - 1, h - 1, CORNER_RADIUS, CORNER_RADIUS);
    _clip_path = clip;

    _grid_lines.clear();
    _grid_lines.reserve(2 * std::max(0, grid_size - 1));
    for (int i = 1; i < grid_size; ++i) {
        const int p = truncated(i * cell);
        _grid_lines.append(QLine(p, 0, p, h));
        _grid_lines.append(QLine(0, p, w, p));
    }

    _border_rect = QRectF(1, 1, w - 2, h - 2);

    _cx = truncated(radius * cell);
    _cy = truncated(radius * cell);
    _cw = truncated((radius + 1) * cell) - _cx;
    _ch = truncated((radius + 1) * cell) - _cy;

    _ensure_bands(w, h);
}

void MagnifierWidget::_ensure_bands(int w, int h)
{
    _image_bands.clear();
    _grid_layer = QImage();
    _border_strips.clear();
    _border_layer = QImage();
    const int block_w = w / grid_size;
    const int block_h = h / grid_size;
    // Bands of whole blocks only: with a fractional block the band edges
    // would sample the image otherwise than one draw does. The border's
    // strips along the edges must neither overlap nor be empty, and the
    // blocks inside the outer ring, drawn unclipped, must keep clear of the
    // rounded corners.
    if (w % grid_size != 0 || h % grid_size != 0 || w <= 2 * RIM || h <= 2 * RIM || block_w < RIM ||
        block_h < RIM)
        return;
    const int rows_per_band = std::max(1, MAX_BAND_ROWS / block_h);
    // The outer ring of blocks meets the rounded clip; the blocks inside it
    // do not, and are drawn unclipped (_image_inside).
    const int last = grid_size - 1;
    _image_bands.append({QRect(0, 0, w, block_h), QRect(0, 0, grid_size, 1)});
    if (last > 0)
        _image_bands.append({QRect(0, last * block_h, w, block_h), QRect(0, last, grid_size, 1)});
    for (int row = 1; row < last; row += rows_per_band) {
        const int rows = std::min(rows_per_band, last - row);
        _image_bands.append({QRect(0, row * block_h, block_w, rows * block_h), QRect(0, row, 1, rows)});
        _image_bands.append({QRect(last * block_w, row * block_h, block_w, rows * block_h), QRect(last, row, 1, rows)});
    }
    _image_inside = {QRect(block_w, block_h, w - 2 * block_w, h - 2 * block_h), QRect(1, 1, last - 1, last - 1)};

    // The vertical grid lines as drawn once under the clip; the horizontal
    // ones are filled each time as one-row rectangles (a line goes to the
    // engine pixel by pixel, one span each), so that where two lines cross
    // the pixel is blended twice, as in one batch of all lines.
    _horizontal_rows.clear();
    QVector<QLine> vertical;
    for (const QLine& line : std::as_const(_grid_lines)) {
        if (line.y1() == line.y2())
            _horizontal_rows.append(QRect(0, line.y1(), w, 1));
        else
            vertical.append(line);
    }
    // A transparent layer of the widget's size, drawn once under the
    // antialiased rounded clip, as the widget itself would draw it.
    const auto clipped_layer = [&](const auto& draw) {
        QImage layer(w, h, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setClipPath(*_clip_path);
        draw(painter);
        painter.end();
        return layer;
    };
    _grid_layer = clipped_layer([&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(_grid_pen);
        painter.drawLines(vertical);
    });
    _border_layer = clipped_layer([&](QPainter& painter) {
        painter.setPen(_border_pen);
        painter.drawRoundedRect(_border_rect, CORNER_RADIUS, CORNER_RADIUS);
    });
    _border_strips = {QRect(0, 0, w, RIM), QRect(0, h - RIM, w, RIM), QRect(0, RIM, RIM, h - 2 * RIM),
                      QRect(w - RIM, RIM, RIM, h - 2 * RIM)};
}

bool MagnifierWidget::_paints_in_bands(const QPainter& painter) const
{
    return !_image_bands.isEmpty() && image.size() == QSize(grid_size, grid_size) && paints_pixel_for_pixel(painter);
}

void MagnifierWidget::paintEvent(QPaintEvent*)
{
    _ensure_geometry();

    QPainter painter(this);
    // Opaque, the widget stands in for its parent outside the rounded shape.
    if (testAttribute(Qt::WA_OpaquePaintEvent) && parentWidget())
        painter.fillRect(rect(), parentWidget()->palette().color(parentWidget()->backgroundRole()));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipPath(*_clip_path);

    if (image.isNull()) {
        painter.fillRect(rect(), QColor(QStringLiteral("#1A1F29")));
        painter.setPen(QColor(QStringLiteral("#475569")));
        painter.drawText(rect(), Qt::AlignCenter, _no_signal_text);
        return;
    }

    // Nearest-neighbour stretch: every screen pixel becomes one sharp block.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const bool in_bands = _paints_in_bands(painter);
    if (in_bands) {
        for (const auto& [target, source] : _image_bands)
            painter.drawImage(target, image, source);
        if (grid_size > 2) {
            painter.setClipping(false);
            painter.drawImage(_image_inside.first, image, _image_inside.second);
            painter.setClipping(true);
        }
    } else {
        painter.drawImage(rect(), image);
    }

    if (in_bands) {
        painter.setClipping(false);
        painter.drawImage(0, 0, _grid_layer);
        painter.setClipping(true);
        for (const QRect& row : std::as_const(_horizontal_rows))
            painter.fillRect(row, _grid_pen.color());
    } else {
        painter.setPen(_grid_pen);
        painter.drawLines(_grid_lines);
    }

    const double luminance =
        (0.299 * center_color.red() + 0.587 * center_color.green() + 0.114 * center_color.blue()) / 255.0;
    const bool light = luminance > MARKER_LUMINANCE_THRESHOLD;
    const QColor marker = light ? QColor(0, 0, 0) : QColor(255, 255, 255);
    const QColor halo = light ? QColor(255, 255, 255, 160) : QColor(0, 0, 0, 160);

    painter.setPen(QPen(halo, 2));
    painter.drawRect(_cx - 1, _cy - 1, _cw + 2, _ch + 2);
    painter.setPen(QPen(marker, 2));
    painter.drawRect(_cx, _cy, _cw, _ch);

    if (in_bands) {
        // The border as it was drawn once under the clip, in four strips.
        painter.setClipping(false);
        for (const QRect& strip : _border_strips)
            painter.drawImage(strip.topLeft(), _border_layer, strip);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(_border_pen);
    painter.drawRoundedRect(_border_rect, CORNER_RADIUS, CORNER_RADIUS);
}
