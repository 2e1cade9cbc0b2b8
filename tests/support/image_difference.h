#pragma once

#include <QImage>
#include <QPoint>

#include <cstdio>
#include <string>

// Empty when two images hold the same pixels, else how many differ and the
// first of them (row by row), with both colours.
inline std::string image_difference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return "sizes differ";
    int differ = 0;
    QPoint first;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && differ++ == 0)
                first = QPoint(x, y);
    if (differ == 0)
        return {};
    char text[96];
    std::snprintf(text, sizeof text, "%d pixels differ, the first at %d,%d: %08x for %08x", differ, first.x(),
                  first.y(), actual.pixel(first), expected.pixel(first));
    return text;
}
