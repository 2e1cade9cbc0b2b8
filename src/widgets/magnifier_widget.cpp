/*
 * Paints a fixed square widget that stretches a small image over its whole area and marks the
 * centre cell. The update calls only store state and schedule a repaint; drawing happens in
 * paintEvent, which first has _ensure_geometry fill the cached clip path, grid lines and marker
 * box. That cache is keyed on the widget size alone, so a later change to grid_size does not
 * rebuild it.
 */
#include "widgets/magnifier_widget.h"

#include "core/i18n.h"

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
        // Each offset is cut from the full product, so rounding errors do not add up: 15 cells on
        // 130 pixels put the first two lines at 8 and 17.
        const int p = truncated(i * cell);
        _grid_lines.append(QLine(p, 0, p, h));
        _grid_lines.append(QLine(0, p, w, p));
    }

    _border_rect = QRectF(1, 1, w - 2, h - 2);

    _cx = truncated(radius * cell);
    _cy = truncated(radius * cell);
    // The size is the gap between two cut edges, which keeps the marker on the grid lines: 15
    // cells give 69 - 60 = 9, 13 cells give 70 - 60 = 10.
    _cw = truncated((radius + 1) * cell) - _cx;
    _ch = truncated((radius + 1) * cell) - _cy;
}

void MagnifierWidget::paintEvent(QPaintEvent*)
{
    // Must come first: _clip_path is an empty optional until this has run once, and it is
    // dereferenced below.
    _ensure_geometry();

    QPainter painter(this);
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
    painter.drawImage(rect(), image);

    painter.setPen(_grid_pen);
    painter.drawLines(_grid_lines);

    // Pure green gives 0.587 and so a white marker; yellow gives 0.886 and a black one.
    const double luminance =
        (0.299 * center_color.red() + 0.587 * center_color.green() + 0.114 * center_color.blue()) / 255.0;
    const bool light = luminance > MARKER_LUMINANCE_THRESHOLD;
    const QColor marker = light ? QColor(0, 0, 0) : QColor(255, 255, 255);
    const QColor halo = light ? QColor(255, 255, 255, 160) : QColor(0, 0, 0, 160);

    painter.setPen(QPen(halo, 2));
    painter.drawRect(_cx - 1, _cy - 1, _cw + 2, _ch + 2);
    painter.setPen(QPen(marker, 2));
    painter.drawRect(_cx, _cy, _cw, _ch);

    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(_border_pen);
    painter.drawRoundedRect(_border_rect, CORNER_RADIUS, CORNER_RADIUS);
}
