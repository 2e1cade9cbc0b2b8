#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

// A width x height image filled with one straight-alpha colour.
inline QImage filled_image(int width, int height, const QColor& colour,
                           QImage::Format format = QImage::Format_RGBA8888)
{
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

// The image encoded by the toolkit in `format` ("PNG", "BMP", "JPG"). A
// format the toolkit cannot write here fails the test that asked for it,
// so a missing plug-in never reads as an unreadable file.
inline QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        ADD_FAILURE() << "cannot make the fixture: the toolkit writes no " << format << " here";
    return bytes;
}

// The largest difference of any channel between two straight colours.
inline int channel_distance(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
}
