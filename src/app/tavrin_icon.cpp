/*
 * Draws the program's icon in code from a 256-unit design, multiplying each coordinate, radius and
 * line width by size / 256. Later shapes cover earlier ones, so the order is tile, cells, ring,
 * dot.
 */
#include "app/tavrin_icon.h"

#include <array>

namespace {

constexpr int design_size = 256;

constexpr int cell_origin = 56;
constexpr int cell_side = 42;
constexpr int cell_pitch = 50; // side plus the gap of 8

// Listed row by row: row 1, column 2 is entry 1 * 3 + 2 = 5.
const std::array<QColor, 9> cell_colours = {
    QColor(255, 75, 75),  QColor(255, 165, 0),  QColor(255, 220, 0),
    QColor(46, 204, 113), QColor(0, 195, 255),  QColor(58, 134, 255),
    QColor(131, 56, 236), QColor(255, 0, 110),  QColor(255, 255, 255),
};

} // namespace

imaging::RasterImage draw_tavrin_icon(int size)
{
    // At size 32 the factor is 0.125, so the tile's corners at 16 and 240 land on 2 and 30.
    const qreal s = qreal(size) / design_size;
    // Boxes are given by their top-left and bottom-right corners.
    const auto box = [s](int x0, int y0, int x1, int y1) {
        return QRectF(QPointF(x0 * s, y0 * s), QPointF(x1 * s, y1 * s));
    };

    imaging::RasterImage canvas(size, size, QColor(0, 0, 0, 0));

    canvas.draw_rounded_rectangle(box(16, 16, 240, 240), 48 * s,
                                  {QColor(26, 29, 36, 255), QColor(52, 60, 76, 255), 4 * s});

    const QColor cell_outline(255, 255, 255, 70);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int x0 = cell_origin + cell_pitch * column;
            const int y0 = cell_origin + cell_pitch * row;
            canvas.draw_rounded_rectangle(box(x0, y0, x0 + cell_side, y0 + cell_side), 10 * s,
                                          {cell_colours[std::size_t(row * 3 + column)], cell_outline, 2 * s});
        }
    }

    // Centred on (190, 190), the ring overlaps the last cell, which spans 156 to 198, and so must
    // be drawn after it.
    canvas.draw_ellipse(box(174, 174, 206, 206),
                        {QColor(255, 255, 255, 240), QColor(20, 20, 20, 255), 3 * s});
    canvas.draw_ellipse(box(184, 184, 196, 196), {QColor(58, 134, 255, 255), QColor(), 0});
    return canvas;
}
