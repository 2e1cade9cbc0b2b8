/*
 * Checks the egg animation on three levels: the easing curves, the numbers EggFrame derives from a
 * time and canvas size, and the pixels the widget paints. The painting tests pin a time, render
 * the canvas onto a transparent image and sample chosen points, some of them computed from
 * EggFrame or from the confetti's own motion. The sample points assume the W by H canvas, so a
 * change in size or centre moves them all.
 */
#include "surprise/easing.h"
#include "surprise/egg_animation_widget.h"
#include "surprise/egg_frame.h"

#include <gmock/gmock.h>

#include <QImage>
#include <QTransform>

#include <cmath>
#include <ostream>

// Sits outside the unnamed namespace because GoogleTest finds it through QColor's own namespace,
// the global one.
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
    // The result at 0 comes from terms that cancel, so a rounding residue is allowed. At 1 the
    // match must be exact.
    EXPECT_THAT(_ease_out_back(0.0), DoubleNear(0.0, 1e-15));
    // This is 1 - 2.70158 / 8 + 1.70158 / 4 = 1.0876975, already past the final value.
    EXPECT_THAT(_ease_out_back(0.5), DoubleNear(1.0876975, 1e-7));
    EXPECT_EQ(_ease_out_back(1.0), 1.0);
    // The curve peaks near 0.58, so the values on both sides must be lower.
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
    // 1 - (1 - 0.5)^3 = 0.875, which a double holds exactly.
    EXPECT_EQ(_ease_out_cubic(0.5), 0.875);
    EXPECT_EQ(_ease_out_cubic(1.0), 1.0);
    EXPECT_EQ(_ease_out_cubic(-1.0), 0.0);
    EXPECT_EQ(_ease_out_cubic(2.0), 1.0);
}

TEST(EggFrameTest, CanvasCentre)
{
    const EggFrame f = EggFrame::at(0.0, W, H);
    EXPECT_EQ(f.cx, 183.5);
    // The egg's centre sits 21 pixels below the middle of the canvas, which is at 87.5.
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
    // Progress fits (t - 0.18) / 0.55, and five times that is rounded to a segment count: at 0.6
    // it is 0.42 / 0.55 = 0.7636, so 3.82 becomes 4. The pen alpha is cut, not rounded: 190 *
    // 0.218182 = 41.45 gives 41.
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
    EXPECT_THAT(EggFrame::at(0.3, W, H).wobble_deg, DoubleNear(3.809606, 5e-7));
}

TEST(EggFrameTest, OpeningAtNinetyHundredths)
{
    const EggFrame f = EggFrame::at(0.9, W, H);
    // The opening runs from 0.75 to 1.35, so 0.9 is a quarter of the way, and the overshooting
    // curve at 0.25 gives 0.81741.
    EXPECT_THAT(f.open_p, DoubleNear(0.817410, 5e-7));
    // The glow runs from 0.75 to 1.2, so this is a third of the way: 1 - (2/3)^3 = 0.703704.
    // Multiplied by the full radius of 78, that makes 54.8889.
    EXPECT_THAT(f.glow_p, DoubleNear(0.703704, 5e-7));
    EXPECT_THAT(f.glow_radius, DoubleNear(54.8889, 5e-5));
    // The scale goes from 0.25 to 1.17 with the opening: 0.25 + 0.92 * 0.81741 = 1.002017.
    EXPECT_THAT(f.star_scale, DoubleNear(1.002017, 5e-7));
    EXPECT_THAT(f.star_y, DoubleNear(f.cy - 21.7919, 5e-5));
    // The factors are the settled lid's shift and turn, also used in
    // OpenEggSettlesWithLidToTheUpperLeft.
    EXPECT_THAT(-26.0 * f.open_p, DoubleNear(-21.2527, 5e-5));
    EXPECT_THAT(-34.0 * f.open_p, DoubleNear(-27.7919, 5e-5));
    EXPECT_THAT(-38.0 * f.open_p, DoubleNear(-31.0616, 5e-5));
    EXPECT_EQ(f.sparkle_alpha, 119);
    EXPECT_EQ(f.fade, 1.0);
}

TEST(EggFrameTest, OpenPhaseSettles)
{
    const EggFrame at_open = EggFrame::at(0.75, W, H);
    EXPECT_THAT(at_open.open_p, DoubleNear(0.0, 1e-15));
    EXPECT_EQ(at_open.glow_p, 0.0);
    EXPECT_THAT(at_open.star_scale, DoubleNear(0.25, 1e-15));
    EXPECT_THAT(at_open.star_y, DoubleNear(at_open.cy + 6.0, 1e-13));

    const EggFrame glow_full = EggFrame::at(1.2, W, H);
    EXPECT_EQ(glow_full.glow_radius, 78.0);
    EXPECT_EQ(glow_full.sparkle_alpha, 220);

    const EggFrame settled = EggFrame::at(1.35, W, H);
    EXPECT_EQ(settled.open_p, 1.0);
    EXPECT_EQ(settled.star_scale, 1.17);
    EXPECT_EQ(settled.star_y, settled.cy - 28.0);

    const EggFrame fading = EggFrame::at(3.0, W, H);
    // Fading runs from 2.2 to 4.0: 1 - 0.8 / 1.8 = 0.555556.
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
    EggAnimationWidget egg(dark);
    egg.resize(W, H);
    // Pins the frame and stops the timer, so the picture depends only on t.
    egg.set_elapsed(t);
    QImage image(W, H, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Passing only DrawChildren leaves out the window background, which would otherwise fill the
    // transparent image.
    egg.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QColor at(const QImage& image, QPointF p)
{
    // Picks the pixel that contains the point: (183.5, 48.5) reads pixel (183, 48).
    return image.pixelColor(int(std::floor(p.x())), int(std::floor(p.y())));
}

// Each channel is compared on its own, alpha included, so the differences do not add up.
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
    // The red and green limits keep out the light theme's outline, whose values are 217 and 119.
    const QColor c = arg;
    return c.red() < 170 && c.green() < 100 && c.blue() < 60 && c.alpha() == 255;
}

const QColor LIGHT_OUTLINE(0xD9, 0x77, 0x06);
const QColor DARK_OUTLINE(0xFB, 0xBF, 0x24);
// Relative to the egg's centre at (183.5, 108.5), these points lie 60 above, 52 below and 12
// above.
const QPointF EGG_TOP(183.5, 48.5);
const QPointF SHADOW(183.5, 160.5);
const QPointF GLOW_CENTRE(183.5, 96.5);

TEST(EggPaintingTest, UprightClosedEggInBothThemes)
{
    const QImage light = render_frame(0.0, false);
    const QImage dark = render_frame(0.0, true);
    EXPECT_THAT(at(light, EGG_TOP), ColourNear(LIGHT_OUTLINE, 12));
    EXPECT_THAT(at(dark, EGG_TOP), ColourNear(DARK_OUTLINE, 12));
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

TEST_P(EggCrackTest, DrawsTheFirstSegmentsOnTheRockingEgg)
{
    const CrackCase c = GetParam();
    const EggFrame f = EggFrame::at(c.t, W, H);
    QTransform egg_to_canvas;
    // The last call applies to a point first, so the egg turns about a pivot 44 below its centre.
    // Changing the order would move that pivot and shift every sample point.
    egg_to_canvas.translate(f.cx, f.cy + 44).rotate(f.wobble_deg).translate(0, -44);
    // Six points in egg coordinates make five segments. The first one's midpoint is (-33, -4).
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

// The counts match those in the EggFrame crack test. 0.74 shows the finished crack just before the
// lid starts to move.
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
    EXPECT_EQ(at(image, GLOW_CENTRE).alpha(), 255);
    EXPECT_THAT(at(image, QPointF(183.5, 90.5)), ColourNear(QColor(0x3C, 0x7A, 0x2E), 25));
    EXPECT_THAT(at(image, SHADOW), ColourNear(QColor(0, 0, 0, 32), 0));
}

// The expected colour borrows the alpha that was read, so the second check compares only the gold
// itself.
TEST(EggPaintingTest, SparklesAppearWithTheGlow)
{
    const QPointF sparkle(183.5 + 42, 108.5 - 44);
    EXPECT_EQ(at(render_frame(0.8), sparkle).alpha(), 0);
    const QColor shown = at(render_frame(0.9), sparkle);
    EXPECT_GE(shown.alpha(), 110);
    EXPECT_THAT(shown, ColourNear(QColor(255, 215, 0, shown.alpha()), 12));
}

TEST(EggPaintingTest, OpenEggSettlesWithLidToTheUpperLeft)
{
    QTransform lid;
    lid.translate(183.5 - 26, 108.5 - 34).rotate(-38);
    // This maps to about (129.8, 39), a spot outside the closed egg but inside the tilted lid.
    const QPointF lid_inside = lid.map(QPointF(0, -45));
    const QPointF where_the_lid_was(183.5 - 30, 108.5 - 20);

    const QImage closed = render_frame(0.0);
    EXPECT_EQ(at(closed, lid_inside).alpha(), 0);
    EXPECT_EQ(at(closed, where_the_lid_was).alpha(), 255);

    // 1.35 is when the opening settles and 4.2 is the end of the run, so the lid must hold still
    // in between.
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

// The full glow has radius 78 around x = 183.5 and so ends at 261.5. Starting at column 265 leaves
// it out.
bool any_pixel_right_of_the_glow(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 265; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() != 0)
                return true;
    return false;
}

TEST(EggPaintingTest, ConfettiFliesThenIsGone)
{
    EggAnimationWidget egg;
    // Particle 13 has palette index 2, the orange. Another canvas throws identical confetti, so
    // its numbers also hold for the rendered one.
    const ConfettiParticle& orange = egg.confetti()[13];
    const double dt = 1.35 - 0.75;
    // Plain projectile motion, 0.6 seconds after the throw from a point 18 above the egg's centre.
    const QPointF flown(183.5 + orange.vx * dt,
                        (108.5 - 18.0) + orange.vy * dt + 0.5 * orange.g * dt * dt);

    const QImage flying = render_frame(1.35);
    EXPECT_THAT(at(flying, flown), ColourNear(QColor(0xFF, 0x8C, 0x00, 235), 3));
    // Proves that the scan can find confetti, which gives the negative checks below their meaning.
    EXPECT_TRUE(any_pixel_right_of_the_glow(flying));

    for (double t : {4.2, 10.0}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(any_pixel_right_of_the_glow(render_frame(t)));
    }
}

} // namespace
