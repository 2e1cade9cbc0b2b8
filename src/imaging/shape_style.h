#pragma once

#include <QColor>

namespace imaging {

// How a shape is painted: an invalid colour or a zero width leaves that
// part out. The outline lies inside the shape's box.
struct ShapeStyle {
    QColor fill;
    QColor outline;
    qreal outline_width = 0;
};

} // namespace imaging
