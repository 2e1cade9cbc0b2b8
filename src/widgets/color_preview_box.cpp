#include "widgets/color_preview_box.h"

#include "widgets/pixel_exact_painting.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr qreal CORNER_RADIUS = 8;
// The rounded corners and the 2 px border lie within this band of each edge.
constexpr int RIM = 10;
// Below 96 rows a fill stays on the painting thread (the raster engine
// hands taller ones to its thread pool and waits for them).
constexpr int MAX_STRIP_ROWS = 95;

} // namespace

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

QRectF ColorPreviewBox::_shape() const
{
    return QRectF(1, 1, width() - 2, height() - 2);
}

void ColorPreviewBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Opaque, the box stands in for its parent outside the rounded shape.
    if (testAttribute(Qt::WA_OpaquePaintEvent) && parentWidget())
        painter.fillRect(rect(), parentWidget()->palette().color(parentWidget()->backgroundRole()));
    if (_paint_from_layers(painter))
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(_bg_color);
    painter.setPen(QPen(_border_color, 2));
    painter.drawRoundedRect(_shape(), CORNER_RADIUS, CORNER_RADIUS);
}

// The same rounded rectangle as one antialiased fill and stroke, composed
// from what does not change between colours: the shape's coverage and the
// border, each drawn once per size and border colour. The middle, fully
// covered, is a plain fill; only the rim goes through the layers, in strips.
bool ColorPreviewBox::_paint_from_layers(QPainter& painter)
{
    const int w = width();
    const int h = height();
    if (w <= 2 * RIM || h <= 2 * RIM || !_bg_color.isValid() || _bg_color.alpha() != 255 ||
        !paints_pixel_for_pixel(painter))
        return false;
    _ensure_layers();

    painter.fillRect(QRect(RIM, RIM, w - 2 * RIM, h - 2 * RIM), _bg_color);

    // The fill's colour through the shape's coverage, rim only.
    {
        QPainter cover(&_cover);
        cover.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& strip : std::as_const(_rim_strips))
            cover.drawImage(strip.topLeft(), _shape_mask, strip);
        cover.setCompositionMode(QPainter::CompositionMode_SourceIn);
        for (const QRect& strip : std::as_const(_rim_strips))
            cover.fillRect(strip, _bg_color);
    }
    for (const QRect& strip : std::as_const(_rim_strips))
        painter.drawImage(strip.topLeft(), _cover, strip);
    for (const QRect& strip : std::as_const(_rim_strips))
        painter.drawImage(strip.topLeft(), _border_layer, strip);
    return true;
}

void ColorPreviewBox::_ensure_layers()
{
    if (_layers_size == size() && _layers_border == _border_color)
        return;
    const int w = width();
    const int h = height();
    _layers_size = size();
    _layers_border = _border_color;

    _shape_mask = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    _shape_mask.fill(Qt::transparent);
    {
        QPainter mask(&_shape_mask);
        mask.setRenderHint(QPainter::Antialiasing, true);
        mask.setPen(Qt::NoPen);
        mask.setBrush(Qt::white);
        mask.drawRoundedRect(_shape(), CORNER_RADIUS, CORNER_RADIUS);
    }
    _border_layer = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    _border_layer.fill(Qt::transparent);
    {
        QPainter border(&_border_layer);
        border.setRenderHint(QPainter::Antialiasing, true);
        border.setPen(QPen(_border_color, 2));
        border.setBrush(Qt::NoBrush);
        border.drawRoundedRect(_shape(), CORNER_RADIUS, CORNER_RADIUS);
    }
    _cover = QImage(size(), QImage::Format_ARGB32_Premultiplied);

    _rim_strips = {QRect(0, 0, w, RIM), QRect(0, h - RIM, w, RIM)};
    for (int y = RIM; y < h - RIM; y += MAX_STRIP_ROWS) {
        const int rows = std::min(MAX_STRIP_ROWS, h - RIM - y);
        _rim_strips.append(QRect(0, y, RIM, rows));
        _rim_strips.append(QRect(w - RIM, y, RIM, rows));
    }
}
