#include "maker_wordmark.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace {

constexpr int canvas_width = 1200;
constexpr int canvas_height = 300;

const QColor blue(0x3B, 0x82, 0xF6);
const QColor violet(0x8B, 0x5C, 0xF6);

// Letter metrics: baseline, x-height line, stroke width, bowl radius (to the
// stroke's centre) and the gap between letters.
constexpr qreal baseline = 240;
constexpr qreal x_top = 120;
constexpr qreal stroke = 34;
constexpr qreal half = stroke / 2;
constexpr qreal bowl = 60 - half;
constexpr qreal gap = 24;

QRectF circle(QPointF centre, qreal radius)
{
    return QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
}

// The centre lines of "Orvane"; stroked with round ends they become the word.
QPainterPath word_centre_lines()
{
    QPainterPath p;
    const qreal bowl_y = baseline - 60;
    const qreal stem_bottom = baseline - half;
    const qreal stem_top = x_top + half;
    qreal x = 300; // left edge of the next letter

    // O: a ring of cap height 180.
    p.addEllipse(circle({x + 90, baseline - 90}, 90 - half));
    x += 180 + gap;

    // r: stem and a quarter-round shoulder ending in a short terminal.
    const qreal r_stem = x + half;
    p.moveTo(r_stem, stem_bottom);
    p.lineTo(r_stem, stem_top + bowl);
    p.arcTo(QRectF(r_stem, stem_top, 2 * bowl, 2 * bowl), 180, -90);
    p.lineTo(r_stem + bowl + 8, stem_top);
    x = r_stem + bowl + 8 + half + gap - 4;

    // v: two diagonals meeting on the baseline.
    p.moveTo(x + half, stem_top);
    p.lineTo(x + 50, stem_bottom);
    p.lineTo(x + 100 - half, stem_top);
    x += 100 + gap;

    // a: a bowl with a stem on its right.
    const QPointF a_centre(x + 60, bowl_y);
    p.addEllipse(circle(a_centre, bowl));
    p.moveTo(a_centre.x() + bowl, stem_top);
    p.lineTo(a_centre.x() + bowl, stem_bottom);
    x = a_centre.x() + bowl + half + gap;

    // n: a stem and an arch.
    const qreal n_stem = x + half;
    p.moveTo(n_stem, stem_bottom);
    p.lineTo(n_stem, stem_top);
    p.moveTo(n_stem, stem_top + bowl);
    p.arcTo(QRectF(n_stem, stem_top, 2 * bowl, 2 * bowl), 180, -180);
    p.lineTo(n_stem + 2 * bowl, stem_bottom);
    x = n_stem + 2 * bowl + half + gap;

    // e: a bar and a bowl left open at the lower right.
    const QPointF e_centre(x + 60, bowl_y);
    p.moveTo(e_centre.x() - bowl, bowl_y);
    p.lineTo(e_centre.x() + bowl, bowl_y);
    p.arcTo(circle(e_centre, bowl), 0, 300);
    return p;
}

QPainterPath stroked(const QPainterPath& centre_lines, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath outline = stroker.createStroke(centre_lines);
    outline.setFillRule(Qt::WindingFill); // overlapping strokes unite without seams
    return outline;
}

void draw_mark(QPainter& painter)
{
    const QRectF tile(60, 50, 200, 200);
    QLinearGradient tile_fill(tile.topLeft(), tile.bottomRight());
    tile_fill.setColorAt(0, blue);
    tile_fill.setColorAt(1, violet);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile_fill);
    painter.drawRoundedRect(tile, 48, 48);

    // A planet's ring with its moon up to the right.
    QPainterPath orbit;
    orbit.addEllipse(circle(tile.center(), 42));
    painter.fillPath(stroked(orbit, 22), Qt::white);
    painter.setBrush(Qt::white);
    painter.drawEllipse(circle(tile.center() + QPointF(52, -52), 15));
}

} // namespace

QImage draw_maker_wordmark()
{
    QImage image(canvas_width, canvas_height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    draw_mark(painter);

    QLinearGradient word_fill(300, 0, 1141, 0);
    word_fill.setColorAt(0, blue);
    word_fill.setColorAt(1, violet);
    painter.fillPath(stroked(word_centre_lines(), stroke), word_fill);
    return image;
}
