/*
 * Checks the egg animation on three levels: the easing curves as plain numbers, the EggFrame
 * values for a given second and canvas size, and the pixels that EggAnimationWidget paints at that
 * second. The pixel tests set the elapsed time by hand, render onto a transparent image and
 * compare single pixels with colours recomputed here from gradients, alpha values and transforms.
 * The fixed sample points belong to the 367 x 175 canvas, where the egg's centre is (183.5,
 * 108.5), so a change to W, H or the egg's geometry moves them.
 */
#include "surprise/easing.h"
#include "surprise/egg_animation_widget.h"
#include "surprise/egg_frame.h"
#include "recording_paint_device.h"

#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

// GoogleTest finds this by argument-dependent lookup, so it has to stay in QColor's own namespace,
// the global one; inside the anonymous namespace below it would be missed. HexArgb puts alpha
// first: black at alpha 32 prints as #20000000.
void PrintTo(const QColor& c, std::ostream* os)
{
    *os << c.name(QColor::HexArgb).toStdString();
}

namespace {

using ::testing::DoubleNear;
using easter_egg::_ease_out_back;
using easter_egg::_ease_out_cubic;

constexpr int W = 367; // canvas width in the surprise dialog
constexpr int H = 175;

TEST(EggEasingTest, EaseOutBackOvershootsAndLandsOnOne)
{
    // The usual back easing is 1 + 2.70158 (x - 1)^3 + 1.70158 (x - 1)^2. At 0 the terms cancel
    // only up to rounding, hence the tolerance, while at 1 both powers are exactly zero. At 0.5 it
    // gives 1 - 0.3376975 + 0.425395 = 1.0876975.
    EXPECT_THAT(_ease_out_back(0.0), DoubleNear(0.0, 1e-15));
    EXPECT_THAT(_ease_out_back(0.5), DoubleNear(1.0876975, 1e-7));
    EXPECT_EQ(_ease_out_back(1.0), 1.0);
    // The curve peaks near 0.58, about a tenth above 1, so the values on either side must be
    // lower.
    EXPECT_THAT(_ease_out_back(0.58), DoubleNear(1.1000, 1e-4));
    EXPECT_GT(_ease_out_back(0.58), _ease_out_back(0.5));
    EXPECT_GT(_ease_out_back(0.58), _ease_out_back(0.7));
    // Clamped to [0, 1].
    EXPECT_EQ(_ease_out_back(-3.0), _ease_out_back(0.0));
    EXPECT_EQ(_ease_out_back(7.0), 1.0);
}

TEST(EggEasingTest, EaseOutCubic)
{
    EXPECT_EQ(_ease_out_cubic(0.0), 0.0);
    // 1 - (1 - 0.5)^3 = 0.875, which binary floating point holds exactly, so no tolerance is
    // needed.
    EXPECT_EQ(_ease_out_cubic(0.5), 0.875);
    EXPECT_EQ(_ease_out_cubic(1.0), 1.0);
    EXPECT_EQ(_ease_out_cubic(-1.0), 0.0);
    EXPECT_EQ(_ease_out_cubic(2.0), 1.0);
}

TEST(EggFrameTest, CanvasCentre)
{
    const EggFrame f = EggFrame::at(0.0, W, H);
    // The centre lies at half the width and 0.62 of the height: 367 / 2 = 183.5 and 175 x 0.62 =
    // 108.5.
    EXPECT_EQ(f.cx, 183.5);
    EXPECT_EQ(f.cy, 108.5);
    EXPECT_EQ(f.wobble_deg, 0.0);
}

TEST(EggFrameTest, CrackGrowsInWholeSegmentsWithHalvesToEven)
{
    struct Case {
        double t;
        double crack_p;
        int seg_count;
        int glow_pen_alpha;
    };
    // The progress values fit (t - 0.18) / 0.55, capped at 1. At 0.3 that is 0.12 / 0.55 =
    // 0.218182: five segments times this is 1.09, so one is drawn, and 190 x 0.218182 = 41.45 is
    // cut to 41.
    const Case cases[] = {
        {0.3, 0.218182, 1, 41},
        {0.455, 0.5, 2, 95}, // 2.5 rounds to 2
        {0.6, 0.763636, 4, 145},
        {0.73, 1.0, 5, 190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const EggFrame f = EggFrame::at(c.t, W, H);
        EXPECT_THAT(f.crack_p, DoubleNear(c.crack_p, 5e-7));
        EXPECT_EQ(f.seg_count, c.seg_count);
        EXPECT_EQ(int(190 * f.crack_p), c.glow_pen_alpha);
    }
    // Agrees with 4.8 x sin(24 t): at 0.3 the sine of 7.2 is about 0.7937.
    EXPECT_THAT(EggFrame::at(0.3, W, H).wobble_deg, DoubleNear(3.809606, 5e-7));
}

TEST(EggFrameTest, OpeningAtNinetyHundredths)
{
    const EggFrame f = EggFrame::at(0.9, W, H);
    // 0.15 s into an opening of 0.6 s is a quarter of the way, and the back easing of 0.25 is
    // 0.817410.
    EXPECT_THAT(f.open_p, DoubleNear(0.817410, 5e-7));
    // The glow takes 0.45 s, so it is a third of the way: 1 - (2/3)^3 = 0.703704. The radius is 78
    // times that.
    EXPECT_THAT(f.glow_p, DoubleNear(0.703704, 5e-7));
    EXPECT_THAT(f.glow_radius, DoubleNear(54.8889, 5e-5));
    // 0.25 + 0.92 x 0.817410 = 1.002017. The star starts 6 px below the centre and rises by 34 x
    // 0.817410 = 27.7919, which leaves it 21.7919 above.
    EXPECT_THAT(f.star_scale, DoubleNear(1.002017, 5e-7));
    EXPECT_THAT(f.star_y, DoubleNear(f.cy - 21.7919, 5e-5));
    // The lid's shift of (-26, -34) px and its turn of -38 degrees apply at open_p = 1; here they
    // are scaled by the current progress.
    EXPECT_THAT(-26.0 * f.open_p, DoubleNear(-21.2527, 5e-5));
    EXPECT_THAT(-34.0 * f.open_p, DoubleNear(-27.7919, 5e-5));
    EXPECT_THAT(-38.0 * f.open_p, DoubleNear(-31.0616, 5e-5));
    EXPECT_EQ(f.sparkle_alpha, 119);
    EXPECT_EQ(f.fade, 1.0);
}

TEST(EggFrameTest, OpenPhaseSettles)
{
    const EggFrame at_open = EggFrame::at(0.75, W, H);
    // The back easing leaves a rounding residue at its start, which carries over into the star's
    // scale and height. The glow uses the cubic curve and is exactly 0.
    EXPECT_THAT(at_open.open_p, DoubleNear(0.0, 1e-15));
    EXPECT_EQ(at_open.glow_p, 0.0);
    EXPECT_THAT(at_open.star_scale, DoubleNear(0.25, 1e-15));
    EXPECT_THAT(at_open.star_y, DoubleNear(at_open.cy + 6.0, 1e-13));

    const EggFrame glow_full = EggFrame::at(1.2, W, H);
    EXPECT_EQ(glow_full.glow_radius, 78.0);
    EXPECT_EQ(glow_full.sparkle_alpha, 220);

    // 0.75 s plus the 0.6 s of opening: the overshoot has run out and the end values are met
    // exactly.
    const EggFrame settled = EggFrame::at(1.35, W, H);
    EXPECT_EQ(settled.open_p, 1.0);
    EXPECT_EQ(settled.star_scale, 1.17);
    EXPECT_EQ(settled.star_y, settled.cy - 28.0);

    const EggFrame fading = EggFrame::at(3.0, W, H);
    // The fade begins at 2.2 s and takes 1.8 s, so at 3.0 s it is 1 - 0.8 / 1.8 = 0.555556. It is
    // clamped, so 10 s still gives 0 and not a negative value.
    EXPECT_THAT(fading.fade, DoubleNear(0.555556, 5e-7));
    EXPECT_THAT(fading.fade * 0.92, DoubleNear(0.511111, 5e-7));
    EXPECT_EQ(EggFrame::at(2.2, W, H).fade, 1.0);
    EXPECT_LE(EggFrame::at(3.99, W, H).fade, 0.01);
    EXPECT_EQ(EggFrame::at(10.0, W, H).fade, 0.0);
}

// Frames rendered onto a transparent image, so whatever is not drawn reads
// alpha 0.
QImage render_frame(double t, bool dark = false)
{
    // Each frame comes from a new widget. Tests that read particle data from another instance
    // therefore depend on every instance producing the same confetti.
    EggAnimationWidget egg(dark);
    egg.resize(W, H);
    egg.set_elapsed(t);
    QImage image(W, H, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the widget's background off the image; with
    // the default flags the empty areas would no longer read alpha 0.
    egg.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Returns the colour of the pixel that contains p: the pixel centre 183.5 floors to index 183. The
// point has to lie on the image, since pixelColor gives an invalid colour outside it.
QColor at(const QImage& image, QPointF p)
{
    return image.pixelColor(int(std::floor(p.x())), int(std::floor(p.y())));
}

// Compares the four channels one by one, alpha included, so a right colour at the wrong opacity
// fails too.
MATCHER_P2(ColourNear, expected, tolerance, "")
{
    const QColor c = arg;
    return std::abs(c.red() - expected.red()) <= tolerance
        && std::abs(c.green() - expected.green()) <= tolerance
        && std::abs(c.blue() - expected.blue()) <= tolerance
        && std::abs(c.alpha() - expected.alpha()) <= tolerance;
}

// The dark crack pen over the seam, as opposed to the shell's outline.
MATCHER(IsCrack, "")
{
    // The light outline (217, 119, 6) fails on red and green, and so does the crack's glow colour
    // (255, 215, 0). Requiring alpha 255 rules out bare canvas, whose zero channels would
    // otherwise match.
    const QColor c = arg;
    return c.red() < 170 && c.green() < 100 && c.blue() < 60 && c.alpha() == 255;
}

const QColor LIGHT_OUTLINE(0xD9, 0x77, 0x06);
const QColor DARK_OUTLINE(0xFB, 0xBF, 0x24);
// Relative to the egg's centre, these points lie 60 px above it on the outline, 52 px below it in
// the shadow and 12 px above it at the middle of the glow.
const QPointF EGG_TOP(183.5, 48.5);
const QPointF SHADOW(183.5, 160.5);
const QPointF GLOW_CENTRE(183.5, 96.5);
// 60 px right of the glow's centre, clear of egg, lid, star and sparkles.
const QPointF GLOW_RIM(183.5 + 60, 96.5);

TEST(EggPaintingTest, UprightClosedEggInBothThemes)
{
    const QImage light = render_frame(0.0, false);
    const QImage dark = render_frame(0.0, true);
    EXPECT_THAT(at(light, EGG_TOP), ColourNear(LIGHT_OUTLINE, 12));
    EXPECT_THAT(at(dark, EGG_TOP), ColourNear(DARK_OUTLINE, 12));
    // The shadow lies over nothing here, so its pixel keeps the exact black and alpha; the two
    // themes differ in alpha alone.
    EXPECT_EQ(at(light, SHADOW), QColor(0, 0, 0, 32));
    EXPECT_EQ(at(dark, SHADOW), QColor(0, 0, 0, 60));
    // No crack yet: the seam shows the outline colour.
    EXPECT_THAT(at(light, QPointF(183.5 - 18, 108.5 - 1)), ColourNear(LIGHT_OUTLINE, 40));
    EXPECT_EQ(at(light, QPointF(183.5, 20.0)).alpha(), 0) << "no background of its own";
}

struct CrackCase {
    double t;
    int segments_drawn;
};

void PrintTo(const CrackCase& c, std::ostream* os)
{
    *os << "t = " << c.t << ", " << c.segments_drawn << " segments";
}

class EggCrackTest : public ::testing::TestWithParam<CrackCase> {};

// Probes the midpoint of all five segments, so a segment drawn too early fails just as a missing
// one does.
TEST_P(EggCrackTest, DrawsTheFirstSegmentsOnTheRockingEgg)
{
    const CrackCase c = GetParam();
    const EggFrame f = EggFrame::at(c.t, W, H);
    QTransform egg_to_canvas;
    // QTransform applies the last call to a point first. The egg-local point is moved so that (0,
    // 44) becomes the origin, is turned there and is then placed on the canvas, so the egg rocks
    // about a pivot 44 px below its centre.
    egg_to_canvas.translate(f.cx, f.cy + 44).rotate(f.wobble_deg).translate(0, -44);
    // Six egg-local points bound five segments; the first segment's midpoint is (-33, -4).
    const QPointF crack[] = {{-40, 0}, {-26, -8}, {-10, 6}, {8, -9}, {26, 5}, {40, -1}};

    const QImage image = render_frame(c.t);
    for (int s = 0; s < 5; ++s) {
        SCOPED_TRACE(s);
        const QPointF mid = egg_to_canvas.map((crack[s] + crack[s + 1]) / 2.0);
        if (s < c.segments_drawn)
            EXPECT_THAT(at(image, mid), IsCrack());
        else
            EXPECT_THAT(at(image, mid), ::testing::Not(IsCrack()));
    }
}

// 0.74 s lies between the full crack at 0.73 s and the opening at 0.75 s, so the whole crack shows
// on an egg that is still closed.
INSTANTIATE_TEST_SUITE_P(Times, EggCrackTest,
                         ::testing::Values(CrackCase{0.0, 0}, CrackCase{0.3, 1},
                                           CrackCase{0.455, 2}, CrackCase{0.6, 4},
                                           CrackCase{0.74, 5}));

TEST(EggPaintingTest, LidPopsAtThreeQuartersOfASecond)
{
    const QImage image = render_frame(0.75);
    // The lid has not moved yet, there is no glow, and all the confetti sits
    // at one point above the egg's centre, the last particle on top.
    EXPECT_THAT(at(image, EGG_TOP), ColourNear(LIGHT_OUTLINE, 12));
    EXPECT_EQ(at(image, GLOW_RIM), QColor(0, 0, 0, 0)) << "no glow beside the egg";
    EXPECT_THAT(at(image, QPointF(183.5, 90.5)), ColourNear(QColor(0x3C, 0x7A, 0x2E), 25));
    EXPECT_THAT(at(image, SHADOW), ColourNear(QColor(0, 0, 0, 32), 0));
}

TEST(EggPaintingTest, SparklesAppearWithTheGlow)
{
    // This point is 52.8 px from the glow's centre. At 0.8 s the glow's radius is about 23 px and
    // does not reach it; at 0.9 s it is 54.9 px and adds only a few units of alpha to the
    // sparkle's own 119.
    const QPointF sparkle(183.5 + 42, 108.5 - 44);
    EXPECT_EQ(at(render_frame(0.8), sparkle).alpha(), 0);
    const QColor shown = at(render_frame(0.9), sparkle);
    EXPECT_GE(shown.alpha(), 110);
    // The measured alpha is fed back into the expected colour, so this line checks the hue alone.
    EXPECT_THAT(shown, ColourNear(QColor(255, 215, 0, shown.alpha()), 12));
}

TEST(EggPaintingTest, OpenEggSettlesWithLidToTheUpperLeft)
{
    QTransform lid;
    // The lid at open_p = 1. Its local point (0, -45) lands near (129.8, 39.0), which is bare
    // canvas while the egg is closed.
    lid.translate(183.5 - 26, 108.5 - 34).rotate(-38);
    const QPointF lid_inside = lid.map(QPointF(0, -45));
    const QPointF where_the_lid_was(183.5 - 30, 108.5 - 20);

    const QImage closed = render_frame(0.0);
    EXPECT_EQ(at(closed, lid_inside).alpha(), 0);
    EXPECT_EQ(at(closed, where_the_lid_was).alpha(), 255);

    // The opening ends at 1.35 s, and at 4.2 s the confetti has faded as well; the lid must rest
    // in the same place at both times.
    for (double t : {1.35, 4.2}) {
        SCOPED_TRACE(t);
        const QImage open = render_frame(t);
        const QColor shell = at(open, lid_inside);
        EXPECT_EQ(shell.alpha(), 255);
        EXPECT_GT(shell.red(), 240);
        EXPECT_LT(at(open, where_the_lid_was).alpha(), 255) << "only the glow is left there";
    }
}

TEST(EggPaintingTest, GlowCentreAtFullGlow)
{
    EXPECT_THAT(at(render_frame(4.2), GLOW_CENTRE), ColourNear(QColor(255, 230, 80, 210), 3));
}

bool any_pixel_right_of_the_glow(const QImage& image)
{
    // The full glow ends at 183.5 + 78 = 261.5, so a painted pixel from column 265 on belongs to
    // the confetti.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 265; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() != 0)
                return true;
    return false;
}

TEST(EggPaintingTest, ConfettiFliesThenIsGone)
{
    EggAnimationWidget egg;
    const ConfettiParticle& orange = egg.confetti()[13];
    // Time counts from the pop at 0.75 s, when the particles leave (183.5, 108.5 - 18). The x
    // offset is linear in dt; y has a quadratic term too.
    const double dt = 1.35 - 0.75;
    const QPointF flown(183.5 + orange.vx * dt,
                        (108.5 - 18.0) + orange.vy * dt + 0.5 * orange.g * dt * dt);

    const QImage flying = render_frame(1.35);
    // Before the fade the particles have opacity 0.92, and 0.92 x 255 = 234.6 rounds to 235.
    EXPECT_THAT(at(flying, flown), ColourNear(QColor(0xFF, 0x8C, 0x00, 235), 3));
    EXPECT_TRUE(any_pixel_right_of_the_glow(flying));

    for (double t : {4.2, 10.0}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(any_pixel_right_of_the_glow(render_frame(t)));
    }
}

// The colours are written without an alpha byte, which is harmless because qRed, qGreen and qBlue
// are the only readers.
struct Stop {
    double at;
    QRgb rgb;
};

// The colour of a linear gradient at p: the stops spread along from -> to.
QColor linear_gradient_at(QPointF p, QPointF from, QPointF to, const std::vector<Stop>& stops)
{
    // Projects p onto the line from -> to and mixes the two stops around the result. There must be
    // at least two stops at rising, distinct positions, since f divides by their distance. For the
    // shell at (0, -45), u = 3555 / 15329 = 0.232, so f = 0.232 / 0.55 = 0.42 between the first
    // two stops, which gives (255, 237, 179).
    const QPointF d = to - from;
    const double u = std::clamp(QPointF::dotProduct(p - from, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
    std::size_t i = 1;
    while (i + 1 < stops.size() && stops[i].at < u)
        ++i;
    const double f = (u - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
    const auto mix = [f](int a, int b) { return int(std::lround(a + (b - a) * f)); };
    const QRgb a = stops[i - 1].rgb;
    const QRgb b = stops[i].rgb;
    return QColor(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}

// The shell's gradient at an egg-local point.
QColor shell_at(double x, double y)
{
    return linear_gradient_at({x, y}, {-35, -55}, {38, 45}, {{0.0, 0xFFF7D6}, {0.55, 0xFFE082}, {1.0, 0xF59E0B}});
}

// `colour` at `alpha` painted over the opaque `under`.
QColor over(const QColor& under, const QColor& colour, int alpha)
{
    // White at alpha 85 moves each channel a third of the way to 255: (245, 158, 11) becomes (248,
    // 190, 92). The result is opaque because `under` is.
    const auto mix = [alpha](int a, int b) { return int(std::lround(a + (b - a) * alpha / 255.0)); };
    return QColor(mix(under.red(), colour.red()), mix(under.green(), colour.green()),
                  mix(under.blue(), colour.blue()));
}

struct ColourAt {
    const char* what;
    QPointF at;
    QColor expected;
    int tolerance;
};

void expect_colours(const QImage& image, const std::vector<ColourAt>& points)
{
    for (const ColourAt& p : points)
        EXPECT_THAT(at(image, p.at), ColourNear(p.expected, p.tolerance)) << p.what;
}

// Upright egg: egg-local (x, y) is the centre of canvas pixel (183 + x, 108 + y).
QPointF upright(double x, double y)
{
    return {183.5 + x, 108.5 + y};
}

const QColor STRIPE_GREEN(0x3C, 0x7A, 0x2E);
const QColor STRIPE_BLUE(37, 99, 235);
const QColor CRACK_GLOW(255, 215, 0);
const QColor WHITE(255, 255, 255);

TEST(EggPaintingTest, ClosedEggDecoration)
{
    // At t = 0 the egg does not rock, so upright() holds. Stripes and highlight are translucent
    // and need the shell or the dot beneath them in the expected value; the dots themselves are
    // opaque.
    expect_colours(render_frame(0.0), {
        {"upper stripe", upright(30, -30), over(shell_at(30, -30), STRIPE_GREEN, 175), 3},
        {"lower stripe", upright(-30, 20), over(shell_at(-30, 20), STRIPE_BLUE, 175), 3},
        {"upper dot", upright(0, -19), QColor(0x10, 0xB9, 0x81), 2},
        {"lower dot", upright(0, 34), QColor(0xA4, 0x5B, 0xD1), 2},
        {"highlight", upright(-16, -22), over(shell_at(-16, -22), WHITE, 85), 3},
        {"dot under the highlight", upright(-20, -17), over(QColor(0xF5, 0x9E, 0x0B), WHITE, 85), 3},
        {"shell near the top", upright(0, -45), shell_at(0, -45), 3},
        {"shell near the bottom", upright(10, 40), shell_at(10, 40), 3},
    });
}

TEST(EggPaintingTest, CrackGlowPenBesideTheDarkLine)
{
    // 24 t = 5 pi: the egg stands upright. crack_p 0.8627: pen alpha 163,
    // four segments; the points lie 1.9 px off the crack, inside the 5 px
    // glow pen and outside the 2 px line and the outline.
    const double t = 5 * M_PI / 24;
    // 190 x 0.8627 = 163.9 is cut to 163, and 5 x 0.8627 = 4.31 rounds to four segments, so the
    // three probed here are present.
    expect_colours(render_frame(t), {
        {"first segment", upright(-28, -9), over(shell_at(-28, -9), CRACK_GLOW, 163), 4},
        {"second segment", upright(-22, -2), over(shell_at(-22, -2), CRACK_GLOW, 163), 4},
        {"third segment", upright(-7, 6), over(shell_at(-7, 6), CRACK_GLOW, 163), 4},
    });
}

TEST(EggPaintingTest, OpenEggLidStarAndGlow)
{
    const double t = 4.2;
    QTransform lid;
    lid.translate(183.5 - 26, 108.5 - 34).rotate(-38);
    QTransform star;
    // The star sways by up to 6 degrees to either side; at 4.2 s the sine of 12.075 is about
    // -0.47, a tilt of some -2.8 degrees.
    star.translate(183.5, 108.5 - 28).rotate(std::sin((t - 0.75) * 3.5) * 6.0).scale(1.17, 1.17);
    // Radius 78: stop 0.55 is (255, 165, 0, 105), stop 1.0 alpha 0.
    const auto glow_at = [](double distance) {
        // Holds from 0.55 x 78 = 42.9 px outwards, where the colour stays the same and alpha falls
        // to 0. At 60 px it gives 105 x (1 - 0.2192 / 0.45) = 53.8, so 54.
        return QColor(255, 165, 0, int(std::lround(105 * (1.0 - (distance / 78 - 0.55) / 0.45))));
    };
    expect_colours(render_frame(t), {
        {"lid dot", lid.map(QPointF(0, -19)), QColor(0x10, 0xB9, 0x81), 3},
        {"lid dot under its highlight", lid.map(QPointF(-20, -17)), over(QColor(0xF5, 0x9E, 0x0B), WHITE, 85), 4},
        {"star fill at its centre", star.map(QPointF(0, 0)),
         linear_gradient_at({0, 0}, {-15, -18}, {18, 18}, {{0.0, 0xFFFBEB}, {0.45, 0xFDE047}, {1.0, 0xF59E0B}}), 3},
        // Where the pen along both edges of the right tip meets.
        {"star outline at its right tip", star.map(QPointF(18.55, -6.03)), QColor(0xD9, 0x77, 0x06), 12},
        {"glow 43 px out", QPointF(183.5 + 43, 96.5), glow_at(43), 3},
        {"glow 60 px out", GLOW_RIM, glow_at(60), 3},
    });
}

// Uses the same two points as the full glow. At 43 px the alpha is 73 x (1 - (0.7834 - 0.55) /
// 0.45) = 35.1, and 60 px is already outside.
TEST(EggPaintingTest, GlowGrowsToItsRadius)
{
    // At 0.9 s: glow_p 0.703704, radius 54.8889, stop 0.55 at alpha
    // int(105 * glow_p) = 73; 43 px out is 0.7834 of the radius.
    expect_colours(render_frame(0.9), {
        {"glow 43 px out", QPointF(183.5 + 43, 96.5), QColor(255, 165, 0, 35), 6},
        {"nothing past the radius", GLOW_RIM, QColor(0, 0, 0, 0), 0},
    });
}

TEST(EggPaintingTest, ConfettiFadesAfterTwoPointTwoSeconds)
{
    // At 2.3 s: fade 1 - 0.1 / 1.8, alpha fraction 0.92 of that.
    const double t = 2.3;
    const double dt = t - 0.75;
    // 255 x 0.9444 x 0.92 = 221.6, so 222.
    const int alpha = int(std::lround(255 * (1.0 - 0.1 / 1.8) * 0.92));
    EggAnimationWidget egg;
    const QImage image = render_frame(t);
    int checked = 0;
    for (const ConfettiParticle& p : egg.confetti()) {
        const QPointF centre(183.5 + p.vx * dt, (108.5 - 18.0) + p.vy * dt + 0.5 * p.g * dt * dt);
        // Over nothing: inside the canvas and clear of the glow.
        const QPointF from_glow = centre - GLOW_CENTRE;
        // The limit of 86 px is 8 px beyond the glow's radius of 78, so the glow cannot tint a
        // sample, and the inset keeps samples away from the canvas edge.
        if (!QRectF(10, 10, W - 20, H - 20).contains(centre) || std::hypot(from_glow.x(), from_glow.y()) < 86)
            continue;
        QColor expected = p.color;
        expected.setAlpha(alpha);
        EXPECT_THAT(at(image, centre), ColourNear(expected, 2));
        ++checked;
    }
    // Without this the test would pass emptily if the filter let no particle through.
    EXPECT_GT(checked, 0);
}

TEST(EggPaintingTest, ConfettiDrawnWhileTheFadeIsAboveOneHundredth)
{
    // On a tall canvas the particles are still in sight near 4 s: at 3.97 s
    // the fade is 0.0167 (alpha 0.92 x 0.0167 of 255, about 4), at 3.983 s
    // it is 0.0094 and nothing is drawn.
    const QSize size(1600, 5000);
    EggAnimationWidget egg;
    egg.setFixedSize(size);  // the frame follows the widget's size
    const double cx = size.width() / 2.0;
    const double cy = size.height() * 0.62;
    const QRectF inside(QPointF(10, 10), QSizeF(size) - QSizeF(20, 20));
    struct Moment {
        double t;
        int alpha;
    };
    for (const Moment m : {Moment{3.97, 4}, Moment{3.983, 0}}) {
        SCOPED_TRACE(m.t);
        egg.set_elapsed(m.t);
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        egg.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const double dt = m.t - 0.75;
        int checked = 0;
        for (const ConfettiParticle& p : egg.confetti()) {
            const QPointF centre(cx + p.vx * dt, (cy - 18.0) + p.vy * dt + 0.5 * p.g * dt * dt);
            if (!inside.contains(centre))
                continue;
            // A particle still drawn at 3.983 s would have an alpha of about 255 x 0.92 x 0.0094 =
            // 2.2, outside the tolerance of 1, so a skipped draw can be told from a faint one.
            EXPECT_NEAR(at(image, centre).alpha(), m.alpha, 1);
            ++checked;
        }
        // A particle that left the canvas would drop out of the loop unnoticed; the count shows
        // that the canvas is large enough for all 24.
        EXPECT_EQ(checked, 24);
    }
}

TEST(EggPaintingTest, AParticleOnABoundIsDrawn)
{
    // On a 300 x 175 canvas particle 3 reaches x = -10 exactly at this time
    // (found by search); the draws of the others depend on the bounds too.
    const int w = 300;
    const int h = 175;
    const double t = 1.7628781554455306;
    const double dt = t - 0.75;
    EggAnimationWidget egg;
    egg.resize(w, h);
    egg.set_elapsed(t);
    const auto& confetti = egg.confetti();
    // Exact equality is the precondition of this test. Another width, another vx or a different
    // order of the arithmetic can shift the last bit, and then a new time has to be found.
    ASSERT_EQ(w / 2.0 + confetti[3].vx * dt, -10.0);

    int inside = 0;
    for (const ConfettiParticle& p : confetti) {
        const double px = w / 2.0 + p.vx * dt;
        const double py = (h * 0.62 - 18.0) + p.vy * dt + 0.5 * p.g * dt * dt;
        // The condition adds 0 or 1. The bounds lie 10 px outside the canvas on each side and are
        // inclusive.
        inside += -10 <= px && px <= w + 10 && -10 <= py && py <= h + 10;
    }

    // Counts paint operations instead of pixels, because a particle centred 10 px outside the
    // canvas need not leave a mark on it.
    RecordingPaintDevice device(QSize(w, h));
    QPainter painter(&device);
    egg.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    // Particles are the only fills at alpha 0.92 before the fade.
    const int drawn = int(std::count_if(device.ops().begin(), device.ops().end(), [](const auto& op) {
        return op.brush.style() == Qt::SolidPattern && op.brush.color().alpha() == 235;
    }));
    // If the bound at x = -10 were exclusive, particle 3 would be missing and the count would be
    // one short.
    EXPECT_EQ(drawn, inside);
}

} // namespace
