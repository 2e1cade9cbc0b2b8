/*
 * Checks the preview box by the pixels it paints and by how often it repaints. An event filter
 * counts paint events, the fixture shows the box and clears the count, and render() draws it onto
 * a transparent image so that the translucent border can be read without anything behind it.
 */
#include "paint_counter.h"
#include "widgets/color_preview_box.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

namespace {

class ColorPreviewBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        box.resize(200, 130);
        box.installEventFilter(&counter);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        // The first paints caused by showing the box must be over before the count is cleared, or
        // they would be charged to the first step.
        settle();
        counter.paints = 0;
    }

    // Lets any scheduled repaint happen.
    static void settle() { QTest::qWait(30); }

    QImage render()
    {
        QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Empty flags leave out the window background and the children, so the image holds just
        // what the box paints itself.
        box.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image.convertToFormat(QImage::Format_ARGB32);
    }

    ColorPreviewBox box;
    PaintCounter counter;
};

TEST_F(ColorPreviewBoxTest, FirstPaintIsOpaqueWhiteWithAFaintBlackBorder)
{
    const QImage image = render();
    EXPECT_EQ(image.pixel(100, 65), qRgba(255, 255, 255, 255));
    // The outer half of the 2 px border lies over nothing: black at alpha 38 alone.
    EXPECT_EQ(image.pixel(0, 65), qRgba(0, 0, 0, 38));
    EXPECT_EQ(image.pixel(199, 65), qRgba(0, 0, 0, 38));
    // The inner half lies over the white fill.
    EXPECT_NEAR(qRed(image.pixel(1, 65)), 255 - 38, 1);
    EXPECT_EQ(qAlpha(image.pixel(1, 65)), 255);
    // Corners of radius 8 about (9, 9): (2, 2) lies just outside the
    // border (a trace of antialiasing, not the border's 38), (4, 4) inside it.
    EXPECT_LT(qAlpha(image.pixel(2, 2)), 20);
    // From the corner's centre (9, 9), pixel (2, 2) is 6.5 x 1.414 = 9.2 px away, beyond the
    // border's outer radius of 9; pixel (4, 4) is 6.4 px away, within its inner radius of 7.
    EXPECT_EQ(image.pixel(4, 4), qRgba(255, 255, 255, 255));
    EXPECT_LT(qAlpha(image.pixel(197, 127)), 20);
    EXPECT_EQ(image.pixel(195, 125), qRgba(255, 255, 255, 255));
}

TEST_F(ColorPreviewBoxTest, RepaintsOnlyWhenAColourChanged)
{
    struct Step {
        const char* what;
        QColor bg;
        QColor border;
        int repaints;
    };
    // The steps build on one another: each is compared with the colours left by the one before, so
    // their order matters.
    const Step steps[] = {
        {"the colours it starts with", QColor(QStringLiteral("#FFFFFF")), QColor(0, 0, 0, 38), 0},
        {"a new fill", QColor(18, 171, 52), QColor(0, 0, 0, 38), 1},
        {"the same again", QColor(18, 171, 52), QColor(0, 0, 0, 38), 0},
        {"a border differing only in alpha", QColor(18, 171, 52), QColor(0, 0, 0, 64), 1},
        {"the dark theme's border", QColor(18, 171, 52), QColor(255, 255, 255, 64), 1},
        {"the same again", QColor(18, 171, 52), QColor(255, 255, 255, 64), 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        counter.paints = 0;
        box.set_colors(step.bg, step.border);
        settle();
        EXPECT_EQ(counter.paints, step.repaints);
    }

    // Shows that the last accepted colours are also the ones painted.
    const QImage image = render();
    EXPECT_EQ(image.pixel(100, 65), qRgb(18, 171, 52));
    EXPECT_EQ(image.pixel(0, 65), qRgba(255, 255, 255, 64));
}

} // namespace
