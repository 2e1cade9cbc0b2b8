// On the raster engine the magnifier and the preview box compose their
// pictures from cached layers and pieces. Whatever they are painted into
// (a size, a pixel ratio, an image format), the picture must be the one the
// plain painter steps give: each case renders the widget and paints those
// steps into a twin image, and every pixel must agree.
#include "image_difference.h"
#include "widgets/color_preview_box.h"
#include "widgets/magnifier_widget.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVector>

#include <string>
#include <tuple>

namespace {

constexpr qreal RADIUS = 8;

struct Target {
    const char* name;
    QImage::Format format;
    qreal ratio;
};

const Target TARGETS[] = {
    {"Rgb32", QImage::Format_RGB32, 1},
    {"Argb32", QImage::Format_ARGB32, 1},
    {"Premultiplied", QImage::Format_ARGB32_Premultiplied, 1},
    {"Rgb32Ratio2", QImage::Format_RGB32, 2},
    {"Argb32Ratio2", QImage::Format_ARGB32, 2},
    {"PremultipliedRatio2", QImage::Format_ARGB32_Premultiplied, 2},
};

// At 26 x 26 a grid of 13 gives blocks too small to cover the rounded corners.
const QSize SIZES[] = {{13, 13}, {20, 20}, {21, 21}, {26, 26}, {40, 20}, {130, 130}, {131, 131}};

// What a target holds before the widget paints: an opaque ground where
// the format has no alpha, nothing elsewhere.
QImage blank(QSize size, const Target& target)
{
    QImage image(size * target.ratio, target.format);
    image.setDevicePixelRatio(target.ratio);
    image.fill(target.format == QImage::Format_RGB32 ? QColor(0x11, 0x14, 0x1A) : QColor(Qt::transparent));
    return image;
}

QImage rendered(QWidget& widget, const Target& target)
{
    QImage image = blank(widget.size(), target);
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// A grid x grid capture whose neighbouring pixels all differ.
QImage capture(int grid)
{
    QImage image(grid, grid, QImage::Format_RGB32);
    for (int y = 0; y < grid; ++y)
        for (int x = 0; x < grid; ++x)
            image.setPixel(x, y, qRgb((40 + x * 37) % 256, (90 + y * 53) % 256, (200 + (x + y) * 29) % 256));
    return image;
}

// The magnifier's picture, step by step as the plain painter draws it.
void paint_magnifier_plainly(QPainter& painter, QSize size, int grid, const QImage& image, const QColor& centre)
{
    const int w = size.width();
    const int h = size.height();
    const double cell = static_cast<double>(w) / grid;
    QPainterPath clip;
    clip.addRoundedRect(0.5, 0.5, w - 1, h - 1, RADIUS, RADIUS);
    QVector<QLine> lines;
    for (int i = 1; i < grid; ++i) {
        const int p = static_cast<int>(i * cell);
        lines << QLine(p, 0, p, h) << QLine(0, p, w, p);
    }
    const int radius = grid / 2;
    const int cx = static_cast<int>(radius * cell);
    const int cw = static_cast<int>((radius + 1) * cell) - cx;

    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipPath(clip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, w, h), image);
    painter.setPen(QPen(QColor(255, 255, 255, 45), 1));
    painter.drawLines(lines);
    const double luminance = (0.299 * centre.red() + 0.587 * centre.green() + 0.114 * centre.blue()) / 255.0;
    const bool light = luminance > 0.6;
    painter.setPen(QPen(light ? QColor(255, 255, 255, 160) : QColor(0, 0, 0, 160), 2));
    painter.drawRect(cx - 1, cx - 1, cw + 2, cw + 2);
    painter.setPen(QPen(light ? QColor(0, 0, 0) : QColor(255, 255, 255), 2));
    painter.drawRect(cx, cx, cw, cw);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(0x3B, 0x82, 0xF6), 2));
    painter.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), RADIUS, RADIUS);
}

void paint_preview_plainly(QPainter& painter, QSize size, const QColor& fill, const QColor& border)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(fill);
    painter.setPen(QPen(border, 2));
    painter.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), RADIUS, RADIUS);
}

using MagnifierCase = std::tuple<QSize, int, Target>;

class MagnifierOnRaster : public ::testing::TestWithParam<MagnifierCase> {};

TEST_P(MagnifierOnRaster, PaintsWhatThePlainStepsPaint)
{
    const auto& [size, grid, target] = GetParam();
    const QImage image = capture(grid);
    // The centre's colour, and a light one, which turns the marker black.
    for (const QColor& centre : {image.pixelColor(grid / 2, grid / 2), QColor(250, 250, 250)}) {
        SCOPED_TRACE(centre.name().toStdString());
        MagnifierWidget widget(grid);
        widget.setFixedSize(size);
        widget.update_image(image, centre);

        QImage expected = blank(size, target);
        QPainter painter(&expected);
        paint_magnifier_plainly(painter, size, grid, image, centre);
        painter.end();
        EXPECT_EQ(image_difference(rendered(widget, target), expected), "");
    }
}

std::string size_name(QSize size)
{
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

std::string magnifier_case_name(const ::testing::TestParamInfo<MagnifierCase>& info)
{
    const auto& [size, grid, target] = info.param;
    return size_name(size) + "Grid" + std::to_string(grid) + target.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, MagnifierOnRaster,
                         ::testing::Combine(::testing::ValuesIn(SIZES), ::testing::Values(1, 5, 13),
                                            ::testing::ValuesIn(TARGETS)),
                         magnifier_case_name);

struct Border {
    const char* name;
    QColor colour;
};

using PreviewCase = std::tuple<QSize, Border, Target>;

class PreviewBoxOnRaster : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(PreviewBoxOnRaster, PaintsWhatThePlainStepsPaint)
{
    const auto& [size, border, target] = GetParam();
    const QColor fill(18, 171, 52);
    ColorPreviewBox box;
    box.resize(size);
    box.set_colors(fill, border.colour);

    QImage expected = blank(size, target);
    QPainter painter(&expected);
    paint_preview_plainly(painter, size, fill, border.colour);
    painter.end();
    EXPECT_EQ(image_difference(rendered(box, target), expected), "");
}

std::string preview_case_name(const ::testing::TestParamInfo<PreviewCase>& info)
{
    const auto& [size, border, target] = info.param;
    return size_name(size) + border.name + target.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, PreviewBoxOnRaster,
                         ::testing::Combine(::testing::ValuesIn(SIZES),
                                            ::testing::Values(Border{"Light", QColor(0, 0, 0, 38)},
                                                              Border{"Dark", QColor(255, 255, 255, 64)}),
                                            ::testing::ValuesIn(TARGETS)),
                         preview_case_name);

} // namespace
