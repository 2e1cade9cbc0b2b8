/*
 * Tests the magnifier widget from two sides: by recording the paint operations it issues, and by
 * rendering it to an image and reading pixels. The recorded operations pin down order, geometry,
 * pens and clipping; the pixels show what is left once later operations have covered earlier ones.
 * Most tests build a widget, feed it an image and a centre colour or leave it empty, then pass it
 * to one of the two capture helpers and compare with numbers worked out by hand for a 130-pixel
 * square. The parameterised suites cover the marker's colours and the rounding of cells that are
 * not a whole number of pixels wide.
 */
#include "paint_counter.h"
#include "recording_paint_device.h"
#include "widgets/magnifier_widget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Kind = RecordingPaintEngine::Kind;
using Op = RecordingPaintEngine::Op;

const QColor PLATE(0x1A, 0x1F, 0x29);
const QColor BORDER(0x3B, 0x82, 0xF6);

// What the widget paints of its own: no window background, no children.
QImage render(MagnifierWidget& widget)
{
    // A new QImage holds uninitialised memory, so it is cleared to transparent first; that also
    // lets a test tell an unpainted corner from a painted one by its alpha.
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Passing empty RenderFlags overrides Qt's default, which would draw the window background and
    // the children as well.
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // pixel() hands back the raw stored value, so the premultiplied format is converted to get
    // channels that are not scaled by alpha.
    return image.convertToFormat(QImage::Format_ARGB32);
}

std::vector<Op> record(MagnifierWidget& widget)
{
    RecordingPaintDevice device(widget.size());
    QPainter painter(&device);
    widget.render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
    // Ending the painter completes the recording before the operations are read from the device.
    painter.end();
    return device.ops();
}

// Reduces a recording to its sequence of kinds, so one assertion checks both the count and the
// order. Tests assert on it before indexing into the operations, because a shorter list would make
// those indexes invalid.
std::vector<Kind> kinds(const std::vector<Op>& ops)
{
    std::vector<Kind> result;
    for (const Op& op : ops)
        result.push_back(op.kind);
    return result;
}

// One colour in every pixel means a sampled point has the same expected base colour wherever it
// falls, which suits tests that are not about the image content.
QImage uniform_image(const QColor& colour)
{
    QImage image(13, 13, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Each of the 169 pixels differs from every other one.
QImage all_different_image()
{
    // Red depends on x alone and green on y alone, so a swapped axis or a shifted block changes
    // the colour. With x and y up to 12 the channels stay in range: red and green run from 10 to
    // 238, blue from 200 down to 32.
    QImage image(13, 13, QImage::Format_RGB32);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x)
            image.setPixel(x, y, qRgb(10 + x * 19, 10 + y * 19, 200 - (x + y) * 7));
    return image;
}

// `over` at `alpha` composed onto the opaque channel `under`.
int blend(int under, int over, int alpha)
{
    // Example: white at alpha 45 over a channel of 10 gives 10 + 245 * 45 / 255 = 53.2, rounded to
    // 53.
    return static_cast<int>(std::lround(under + (over - under) * alpha / 255.0));
}

// Allows one step per channel, since the paint engine may round a blend differently from blend().
// Alpha must be exactly 255: a translucent stroke over an opaque image leaves an opaque pixel.
void expect_channels_near(QRgb actual, int r, int g, int b, const char* where)
{
    EXPECT_NEAR(qRed(actual), r, 1) << where;
    EXPECT_NEAR(qGreen(actual), g, 1) << where;
    EXPECT_NEAR(qBlue(actual), b, 1) << where;
    EXPECT_EQ(qAlpha(actual), 255) << where;
}

// The corner radius is fixed at 8 for both outlines the tests expect: the clip, inset by 0.5, and
// the border, inset by 1 so that its 2-pixel pen reaches the widget's edge.
QPainterPath rounded(qreal x, qreal y, qreal w, qreal h)
{
    QPainterPath path;
    path.addRoundedRect(x, y, w, h, 8, 8);
    return path;
}

TEST(MagnifierWidget, StartsAt130SquareWithTheTooltipOfItsLanguage)
{
    MagnifierWidget es;
    EXPECT_EQ(es.size(), QSize(130, 130));
    // Equal minimum and maximum sizes are what setFixedSize leaves behind, so a layout cannot
    // stretch the widget.
    EXPECT_EQ(es.minimumSize(), es.maximumSize());
    EXPECT_EQ(es.toolTip(), QStringLiteral("Lupa de precisión: el recuadro central indica el píxel exacto"));
    EXPECT_EQ(es.grid_size, 13);
    EXPECT_EQ(es.radius, 6);
    EXPECT_TRUE(es.image.isNull());
    EXPECT_EQ(es.center_color, QColor(255, 255, 255));
}

TEST(MagnifierWidget, NoSignalLookIsThePlateAndTheTextOnly)
{
    MagnifierWidget widget;

    const std::vector<Op> ops = record(widget);
    // Fatal on mismatch, because the lines below index both operations.
    ASSERT_EQ(kinds(ops), (std::vector<Kind>{Kind::Rects, Kind::Text}));
    EXPECT_EQ(ops[0].rects, QVector<QRect>{QRect(0, 0, 130, 130)});
    EXPECT_EQ(ops[0].brush.color(), PLATE);
    EXPECT_EQ(ops[1].text, QStringLiteral("Sin señal"));
    EXPECT_EQ(ops[1].pen.color(), QColor(0x47, 0x55, 0x69));
    for (const Op& op : ops)
        EXPECT_EQ(op.clip_path, rounded(0.5, 0.5, 129, 129));

    const QImage image = render(widget);
    EXPECT_EQ(image.pixel(20, 20), PLATE.rgb());
    // Where the border would be: still the plate.
    EXPECT_EQ(image.pixel(1, 65), PLATE.rgb());
    EXPECT_EQ(image.pixel(128, 65), PLATE.rgb());
    // Outside the rounded corner nothing is painted.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    // Counts pixels that differ from the plate in a band around the middle. The low bound of 20
    // proves that glyphs were drawn without depending on a particular font.
    int text_pixels = 0;
    for (int y = 50; y < 80; ++y)
        for (int x = 10; x < 120; ++x)
            text_pixels += image.pixel(x, y) != PLATE.rgb();
    EXPECT_GT(text_pixels, 20);
}

TEST(MagnifierWidget, SetLanguageRelabelsTooltipAndPaintedText)
{
    struct Case {
        const char* lang;
        QString tooltip;
        QString text;
    };
    // "fr" stands for a language without its own texts and gets the English ones. It comes after
    // "es" so that its expected texts differ from those left by the previous step.
    const Case cases[] = {
        {"en", QStringLiteral("Precision magnifier: the center square marks the exact pixel"),
         QStringLiteral("No signal")},
        {"es", QStringLiteral("Lupa de precisión: el recuadro central indica el píxel exacto"),
         QStringLiteral("Sin señal")},
        {"fr", QStringLiteral("Precision magnifier: the center square marks the exact pixel"),
         QStringLiteral("No signal")},
    };
    MagnifierWidget widget(13, nullptr, QStringLiteral("es"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        widget.set_language(QString::fromLatin1(c.lang));
        EXPECT_EQ(widget.lang, QString::fromLatin1(c.lang));
        EXPECT_EQ(widget.toolTip(), c.tooltip);
        const std::vector<Op> ops = record(widget);
        ASSERT_EQ(ops.size(), 2u);
        EXPECT_EQ(ops[1].text, c.text);
    }
}

// What is on screen follows each change: every update and relabelling
// schedules a repaint of the shown widget.
TEST(MagnifierWidget, UpdatesAndRelabellingRepaintTheShownWidget)
{
    MagnifierWidget widget;
    PaintCounter counter;
    widget.installEventFilter(&counter);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    // Lets the paints caused by showing the window drain, so they are not credited to the first
    // change.
    QTest::qWait(30);

    // The steps run in this order on one widget. The second repeats the first, so a repaint is
    // expected even when the image and colour are unchanged.
    const std::function<void()> changes[] = {
        [&] { widget.update_image(uniform_image(QColor(12, 34, 56)), QColor(12, 34, 56)); },
        [&] { widget.update_image(uniform_image(QColor(12, 34, 56)), QColor(12, 34, 56)); },
        [&] { widget.update_pixmap(QPixmap(), QColor(0, 0, 0)); },
        [&] { widget.set_language(QStringLiteral("en")); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        counter.paints = 0;
        changes[i]();
        // A scheduled repaint arrives through the event loop, which runs during this wait. The
        // check is for at least one paint, since the platform may add its own.
        QTest::qWait(30);
        EXPECT_GE(counter.paints, 1);
    }
}

TEST(MagnifierWidget, ImageLookPaintsInOrderWithOneImageDrawAndOneLineBatch)
{
    MagnifierWidget widget;
    const QImage image = all_different_image();
    widget.update_image(image, QColor(0, 0, 0));

    const std::vector<Op> ops = record(widget);
    ASSERT_EQ(kinds(ops), (std::vector<Kind>{Kind::Image, Kind::Lines, Kind::Rects, Kind::Rects, Kind::Path}));

    const Op& draw = ops[0];
    EXPECT_EQ(draw.target, QRectF(0, 0, 130, 130));
    EXPECT_EQ(draw.source, QRectF(0, 0, 13, 13));
    EXPECT_EQ(draw.image, image);
    // Without smoothing, each source pixel is enlarged to a hard-edged block instead of blending
    // into its neighbours.
    EXPECT_FALSE(draw.hints.testFlag(QPainter::SmoothPixmapTransform));
    EXPECT_FALSE(draw.hints.testFlag(QPainter::Antialiasing));

    const Op& grid = ops[1];
    // Thirteen cells have 12 inner boundaries in each direction, hence 24 lines in a single batch.
    EXPECT_EQ(grid.lines.size(), 24);
    EXPECT_EQ(grid.pen.color(), QColor(255, 255, 255, 45));
    EXPECT_EQ(grid.pen.width(), 1);
    EXPECT_FALSE(grid.hints.testFlag(QPainter::Antialiasing));

    for (const Op* rect : {&ops[2], &ops[3]}) {
        EXPECT_EQ(rect->pen.width(), 2);
        EXPECT_EQ(rect->brush.style(), Qt::NoBrush);
        EXPECT_FALSE(rect->hints.testFlag(QPainter::Antialiasing));
    }
    // The centre block starts at 6 * 10 = 60 and is 10 wide. The halo is that rectangle grown by
    // one pixel on each side, and it is drawn first so that the marker covers its inner part.
    EXPECT_EQ(ops[2].rects, QVector<QRect>{QRect(59, 59, 12, 12)});
    EXPECT_EQ(ops[3].rects, QVector<QRect>{QRect(60, 60, 10, 10)});

    const Op& border = ops[4];
    EXPECT_EQ(border.path, rounded(1, 1, 128, 128));
    EXPECT_EQ(border.pen.color(), BORDER);
    EXPECT_EQ(border.pen.width(), 2);
    EXPECT_EQ(border.brush.style(), Qt::NoBrush);
    EXPECT_TRUE(border.hints.testFlag(QPainter::Antialiasing));

    for (const Op& op : ops)
        EXPECT_EQ(op.clip_path, rounded(0.5, 0.5, 129, 129));
}

TEST(MagnifierWidget, AllDifferentPixelsBecomeSharpTenByTenBlocksUnderTheGrid)
{
    MagnifierWidget widget;
    const QImage source = all_different_image();
    widget.update_image(source, QColor(0, 0, 0));
    const QImage shown = render(widget);

    // The marker and halo strokes cover pixels 58 to 71; the range adds one pixel of margin on
    // each side.
    const auto in_marker = [](int v) { return v >= 57 && v <= 72; };
    const auto near_edge = [](int v) { return v < 3 || v > 126; };
    // The border's rounded corners reach further in.
    const auto in_corner_band = [](int v) { return v < 10 || v > 119; };
    for (int by = 0; by < 13; ++by) {
        for (int bx = 0; bx < 13; ++bx) {
            const QRgb expected = source.pixel(bx, by);
            for (int y = by * 10; y < by * 10 + 10; ++y) {
                for (int x = bx * 10; x < bx * 10 + 10; ++x) {
                    if (near_edge(x) || near_edge(y) || (in_corner_band(x) && in_corner_band(y))
                        || (in_marker(x) && in_marker(y)))
                        continue;
                    const bool on_grid = (x % 10 == 0 && x > 0) || (y % 10 == 0 && y > 0);
                    if (on_grid)
                        continue;
                    // Exact equality, because any interpolation would mix neighbouring colours. It
                    // is fatal so that one displaced block does not produce thousands of failures.
                    ASSERT_EQ(shown.pixel(x, y), expected) << "block " << bx << "," << by << " at " << x << "," << y;
                }
            }
        }
    }

    // The 24 grid lines: white at alpha 45 over the block they cross.
    for (int p = 10; p <= 120; p += 10) {
        // Row 5 lies in block row 0 and off every horizontal line. The line at p colours the first
        // pixel column of block p / 10, so that block supplies the colour underneath.
        const QRgb under_vertical = source.pixel(p / 10, 0);
        expect_channels_near(shown.pixel(p, 5), blend(qRed(under_vertical), 255, 45),
                             blend(qGreen(under_vertical), 255, 45), blend(qBlue(under_vertical), 255, 45),
                             "vertical line");
        const QRgb under_horizontal = source.pixel(0, p / 10);
        expect_channels_near(shown.pixel(5, p), blend(qRed(under_horizontal), 255, 45),
                             blend(qGreen(under_horizontal), 255, 45), blend(qBlue(under_horizontal), 255, 45),
                             "horizontal line");
    }

    // The border: opaque accent just inside the rounded edge.
    EXPECT_EQ(shown.pixel(1, 65), BORDER.rgb());
    EXPECT_EQ(shown.pixel(128, 65), BORDER.rgb());
}

// One centre colour with the marker and halo colours it must lead to. The name becomes the test's
// suffix, so it has to be unique and free of spaces and punctuation.
struct MarkerCase {
    const char* name;
    QColor centre;
    QColor marker;
    QColor halo;
};

class MagnifierMarker : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MagnifierMarker, ColoursFollowTheStrictLuminanceThreshold)
{
    const MarkerCase& c = GetParam();
    MagnifierWidget widget;
    widget.update_image(uniform_image(c.centre), c.centre);
    const QImage shown = render(widget);

    // The halo is translucent, so its expected colour depends on the centre: black at alpha 160
    // over 153 gives 153 - 96 = 57.
    const auto expect_halo = [&](int x, int y) {
        expect_channels_near(shown.pixel(x, y), blend(c.centre.red(), c.halo.red(), 160),
                             blend(c.centre.green(), c.halo.green(), 160),
                             blend(c.centre.blue(), c.halo.blue(), 160), "halo");
    };
    // Along row and column 65: halo, marker outline, the untouched block, marker, halo.
    for (int x : {59, 60, 69, 70}) {
        // The 2-pixel pen is centred on the edges at 60 and 70, so it fills pixels 59, 60 and 69,
        // 70.
        EXPECT_EQ(shown.pixel(x, 65), c.marker.rgb()) << x;
        EXPECT_EQ(shown.pixel(65, x), c.marker.rgb()) << x;
    }
    // The halo's edges at 59 and 71 fill 58, 59 and 70, 71; the marker then covers 59 and 70,
    // leaving 58 and 71 visible.
    for (int v : {58, 71}) {
        expect_halo(v, 65);
        expect_halo(65, v);
    }
    EXPECT_EQ(shown.pixel(65, 65), c.centre.rgb());
    EXPECT_EQ(shown.pixel(57, 65), c.centre.rgb());
}

const QColor BLACK(0, 0, 0);
const QColor WHITE(255, 255, 255);
const QColor DARK_HALO(0, 0, 0, 160);
const QColor LIGHT_HALO(255, 255, 255, 160);

// Grey 153 is 153 / 255 = 0.6 and still gets the white marker, while 154 gets black, so the
// comparison is strictly greater. Pure green staying below the threshold and cyan passing it also
// constrain the channel weights: a plain average would put cyan at 0.67 but green at 0.33, whereas
// a green weight above 0.6 would fail the green case.
INSTANTIATE_TEST_SUITE_P(Luminance, MagnifierMarker,
                         ::testing::Values(MarkerCase{"Grey153AtExactly0_6", QColor(153, 153, 153), WHITE, DARK_HALO},
                                           MarkerCase{"Grey154", QColor(154, 154, 154), BLACK, LIGHT_HALO},
                                           MarkerCase{"Green", QColor(0, 255, 0), WHITE, DARK_HALO},
                                           MarkerCase{"Cyan", QColor(0, 255, 255), BLACK, LIGHT_HALO},
                                           MarkerCase{"White", WHITE, BLACK, LIGHT_HALO},
                                           MarkerCase{"Black", BLACK, WHITE, DARK_HALO}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pairs the grid size passed in with the odd size actually used, its radius (half of that, rounded
// down), the line positions and the centre block, for a widget 130 pixels wide.
struct GeometryCase {
    const char* name;
    int given;
    int used;
    int radius;
    std::vector<int> lines;
    QRect block;
};

class MagnifierGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(MagnifierGeometry, GridAndCentreBlockTruncateTheCell)
{
    const GeometryCase& c = GetParam();
    MagnifierWidget widget(c.given);
    EXPECT_EQ(widget.grid_size, c.used);
    EXPECT_EQ(widget.radius, c.radius);
    widget.update_image(uniform_image(Qt::darkCyan), Qt::darkCyan);

    const std::vector<Op> ops = record(widget);
    QVector<QLine> expected_lines;
    // The order matters to the comparison below: for each position the vertical line comes first,
    // then the horizontal one.
    for (int p : c.lines) {
        expected_lines.append(QLine(p, 0, p, 130));
        expected_lines.append(QLine(0, p, 130, p));
    }
    QVector<QLine> drawn_lines;
    std::vector<QRect> drawn_rects;
    // Collected by kind instead of by index, so a grid of one cell, which has no lines, needs no
    // special case.
    for (const Op& op : ops) {
        if (op.kind == Kind::Lines)
            drawn_lines += op.lines;
        if (op.kind == Kind::Rects)
            drawn_rects.insert(drawn_rects.end(), op.rects.begin(), op.rects.end());
    }
    EXPECT_EQ(drawn_lines, expected_lines);
    EXPECT_THAT(drawn_rects, ::testing::ElementsAre(c.block.adjusted(-1, -1, 1, 1), c.block));
}

// Positions are multiples of the fractional cell, truncated. For 15 the cell is 8.67: the block
// runs from 7 * 8.67 = 60.67 to 69.33, so from 60 to 69, which is 9 wide although the cell alone
// truncates to 8. For 11 it runs from 59.09 to 70.9, giving 59 to 70 and a width of 11. An even 12
// is raised to 13, and 0 becomes a single cell that fills the widget.
INSTANTIATE_TEST_SUITE_P(
    Sizes, MagnifierGeometry,
    ::testing::Values(
        GeometryCase{"Given13", 13, 13, 6, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, QRect(60, 60, 10, 10)},
        GeometryCase{"Given12", 12, 13, 6, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, QRect(60, 60, 10, 10)},
        GeometryCase{"Given11", 11, 11, 5, {11, 23, 35, 47, 59, 70, 82, 94, 106, 118}, QRect(59, 59, 11, 11)},
        GeometryCase{"Given15", 15, 15, 7, {8, 17, 26, 34, 43, 52, 60, 69, 78, 86, 95, 104, 112, 121}, QRect(60, 60, 9, 9)},
        GeometryCase{"Given0", 0, 1, 0, {}, QRect(0, 0, 130, 130)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MagnifierWidget, GeometryFollowsASizeChange)
{
    MagnifierWidget widget;
    widget.update_image(uniform_image(Qt::gray), Qt::gray);
    // Painting once at the old size means that any geometry kept from that paint would show up in
    // the recording after the resize.
    record(widget);
    widget.setFixedSize(260, 260);

    const std::vector<Op> ops = record(widget);
    ASSERT_EQ(kinds(ops), (std::vector<Kind>{Kind::Image, Kind::Lines, Kind::Rects, Kind::Rects, Kind::Path}));
    // The cell is now 260 / 13 = 20, so lines run from 20 to 240 and the centre block starts at 6
    // * 20 = 120. Pen widths and the corner radius do not scale.
    EXPECT_EQ(ops[1].lines.front(), QLine(20, 0, 20, 260));
    EXPECT_EQ(ops[1].lines.back(), QLine(0, 240, 260, 240));
    EXPECT_EQ(ops[3].rects, QVector<QRect>{QRect(120, 120, 20, 20)});
    EXPECT_EQ(ops[4].path, rounded(1, 1, 258, 258));
    EXPECT_EQ(ops[0].clip_path, rounded(0.5, 0.5, 259, 259));
}

TEST(MagnifierWidget, NoImageAfterARealOneReturnsToTheNoSignalLook)
{
    MagnifierWidget widget;
    const QImage real = uniform_image(Qt::red);
    const std::vector<Kind> no_signal{Kind::Rects, Kind::Text};

    widget.update_image(real, Qt::red);
    // The centre colour stays red, so the null image alone must bring back the empty look.
    widget.update_image(QImage(), Qt::red);
    EXPECT_EQ(kinds(record(widget)), no_signal);

    // A real pixmap in between shows that the widget recovers from the empty state, and makes the
    // null pixmap below a genuine change.
    widget.update_pixmap(QPixmap::fromImage(real), Qt::red);
    const std::vector<Op> ops = record(widget);
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops.front().kind, Kind::Image);
    EXPECT_EQ(ops.front().image.pixel(0, 0), QColor(Qt::red).rgb());

    widget.update_pixmap(QPixmap(), Qt::red);
    EXPECT_EQ(kinds(record(widget)), no_signal);
    EXPECT_EQ(render(widget).pixel(20, 20), PLATE.rgb());
}

} // namespace
