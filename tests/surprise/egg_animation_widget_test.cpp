/*
 * Checks the canvas's fixed confetti and its clock. The confetti tests compare particles with
 * recorded numbers, so any change to how they are generated, or in what order, shows up. The clock
 * tests replace the time source with a number the test sets while the real timer still ticks: a
 * test moves the number, waits for the next progress signal and then reads exact times.
 */
#include "surprise/egg_animation_widget.h"

#include <gmock/gmock.h>

#include <QSignalSpy>
#include <QTimer>

#include <cmath>
#include <set>

namespace {

using ::testing::DoubleNear;

// The order matters, since the expected values below are indices into this list. QColor::name()
// returns lower-case hex, so the entries must be lower case too.
const char* const PALETTE[] = {"#3c7a2e", "#a45bd1", "#ff8c00", "#2563eb",
                               "#06b6d4", "#10b981", "#a855f7"};

// Returns -1 for a colour outside the palette. The name leaves out alpha, which is why
// expect_particle checks that separately.
int palette_index(const QColor& c)
{
    for (int i = 0; i < 7; ++i)
        if (c.name() == QLatin1String(PALETTE[i]))
            return i;
    return -1;
}

// Angle and speed restate vx and vy in polar form, so a mismatch shows whether direction or
// strength is off.
struct ExpectedParticle {
    double angle, speed, vx, vy, g, size, spin, rot0;
    int palette;
    bool is_circle;
};

void expect_particle(const ConfettiParticle& p, const ExpectedParticle& e)
{
    // The expected numbers have six decimals, and this is half a unit of the last one.
    const double tol = 5e-7;
    // Negative angles point upward, because y grows downward on the canvas.
    EXPECT_THAT(std::atan2(p.vy, p.vx), DoubleNear(e.angle, tol));
    EXPECT_THAT(std::hypot(p.vx, p.vy), DoubleNear(e.speed, tol));
    EXPECT_THAT(p.vx, DoubleNear(e.vx, tol));
    EXPECT_THAT(p.vy, DoubleNear(e.vy, tol));
    EXPECT_THAT(p.g, DoubleNear(e.g, tol));
    EXPECT_THAT(p.size, DoubleNear(e.size, tol));
    EXPECT_THAT(p.spin, DoubleNear(e.spin, tol));
    EXPECT_THAT(p.rot0, DoubleNear(e.rot0, tol));
    EXPECT_EQ(palette_index(p.color), e.palette);
    EXPECT_EQ(p.color.alpha(), 255);
    EXPECT_EQ(p.is_circle, e.is_circle);
}

TEST(EggConfettiTest, FirstTwoParticles)
{
    EggAnimationWidget egg;
    // Asserted rather than expected, so that a short list ends the test before it is indexed.
    ASSERT_EQ(egg.confetti().size(), 24u);
    expect_particle(egg.confetti()[0], {-1.264181, 118.001291, 35.616774, -112.497778,
                                        232.002345, 5.169632, 160.800426, 243.611815, 4, true});
    expect_particle(egg.confetti()[1], {-1.742499, 118.575666, -20.259891, -116.832040,
                                        227.491038, 6.016066, -321.955541, 71.581554, 5, false});
}

TEST(EggConfettiTest, PaletteAndShapesOfAllParticles)
{
    EggAnimationWidget egg;
    std::vector<int> colours;
    std::set<int> circles;
    for (std::size_t i = 0; i < egg.confetti().size(); ++i) {
        colours.push_back(palette_index(egg.confetti()[i].color));
        if (egg.confetti()[i].is_circle)
            circles.insert(int(i));
    }
    EXPECT_THAT(colours, ::testing::ElementsAre(4, 5, 3, 4, 5, 0, 5, 3, 6, 5, 5, 0, 3, 2, 4, 2, 2,
                                                3, 4, 5, 1, 4, 6, 0));
    // The set is sorted, so the indices come out ascending whatever the insertion order.
    EXPECT_THAT(circles, ::testing::ElementsAre(0, 2, 3, 6, 7, 8, 21));
}

TEST(EggConfettiTest, EveryCanvasThrowsTheSameConfetti)
{
    EggAnimationWidget first;
    // The second canvas is built later and with a different argument. Exact equality shows that
    // neither affects the particles.
    EggAnimationWidget second(true);
    ASSERT_EQ(first.confetti().size(), second.confetti().size());
    for (std::size_t i = 0; i < first.confetti().size(); ++i) {
        const ConfettiParticle& a = first.confetti()[i];
        const ConfettiParticle& b = second.confetti()[i];
        EXPECT_EQ(a.vx, b.vx);
        EXPECT_EQ(a.vy, b.vy);
        EXPECT_EQ(a.g, b.g);
        EXPECT_EQ(a.size, b.size);
        EXPECT_EQ(a.spin, b.spin);
        EXPECT_EQ(a.rot0, b.rot0);
        EXPECT_EQ(a.color, b.color);
        EXPECT_EQ(a.is_circle, b.is_circle);
        EXPECT_LT(a.vy, 0.0) << "particle " << i << " must start upward";
    }
}

// A canvas whose clock the test sets.
class ManualClockEgg : public EggAnimationWidget {
public:
    using EggAnimationWidget::EggAnimationWidget;
    // Starting away from zero exposes code that reports the clock reading itself instead of the
    // time since start.
    double now = 1000.0;

protected:
    double _now() const override { return now; }
};

// The canvas is declared first because the timer lookup and the spy both use it while being
// constructed. It also owns the timer, so the pointer must not be deleted here.
class EggClockTest : public ::testing::Test {
protected:
    ManualClockEgg egg;
    QTimer* timer = egg.findChild<QTimer*>();
    QSignalSpy progress{&egg, &EggAnimationWidget::progress_changed};

    double last_progress() const { return progress.last().at(0).toDouble(); }
};

TEST_F(EggClockTest, IdleAfterConstruction)
{
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(egg.elapsed(), 0.0);
    EXPECT_EQ(progress.count(), 0);
    EXPECT_EQ(egg.height(), 175);
    EXPECT_EQ(egg.minimumHeight(), 175);
    EXPECT_EQ(egg.maximumHeight(), 175);
}

TEST_F(EggClockTest, TicksReportWallClockTimeAndEndAtExactlyTheDuration)
{
    egg.start();
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 16);
    // start() reports 0.0 at once, before the event loop has delivered a tick.
    ASSERT_EQ(progress.count(), 1);
    EXPECT_EQ(last_progress(), 0.0);

    egg.now += 0.5;
    // The limit is real time: wait() runs the event loop until a tick emits or a second passes.
    // The reported value comes from the manual clock.
    ASSERT_TRUE(progress.wait(1000));
    EXPECT_EQ(last_progress(), 0.5);
    EXPECT_EQ(egg.elapsed(), 0.5);
    EXPECT_TRUE(timer->isActive());

    // A late tick still lands on 4.2 and ends the run.
    egg.now += 3.713;
    // The clock now stands 0.5 + 3.713 = 4.213 seconds after the start, which must be cut to 4.2.
    ASSERT_TRUE(progress.wait(1000));
    EXPECT_EQ(last_progress(), 4.2);
    EXPECT_EQ(egg.elapsed(), 4.2);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(EggClockTest, RestartWhileRunningJumpsBackToZero)
{
    egg.start();
    egg.now += 2.0;
    ASSERT_TRUE(progress.wait(1000));

    const int emitted = progress.count();
    egg.restart();
    ASSERT_EQ(progress.count(), emitted + 1);
    EXPECT_EQ(last_progress(), 0.0);
    EXPECT_EQ(egg.elapsed(), 0.0);
    EXPECT_TRUE(timer->isActive());

    // Time must count from the restart: the clock moves from 1002 to 1002.25, so the tick reports
    // 0.25 and not 2.25.
    egg.now += 0.25;
    ASSERT_TRUE(progress.wait(1000));
    EXPECT_EQ(last_progress(), 0.25);
}

TEST_F(EggClockTest, StopKeepsTheTimeAndNeverEmits)
{
    // Stopping a canvas that never started, or stopping twice as below, must do nothing and emit
    // nothing.
    egg.stop();
    EXPECT_EQ(progress.count(), 0);

    egg.start();
    egg.now += 1.0;
    ASSERT_TRUE(progress.wait(1000));
    const int emitted = progress.count();
    egg.stop();
    egg.stop();
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(progress.count(), emitted);
    EXPECT_EQ(egg.elapsed(), 1.0);
}

TEST_F(EggClockTest, SetElapsedStopsAndClampsOnlyFromBelow)
{
    egg.start();
    egg.set_elapsed(-1.0);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(egg.elapsed(), 0.0);
    EXPECT_EQ(last_progress(), 0.0);

    // Ten seconds is past the end of the run yet is kept, unlike a late tick, which is cut to 4.2.
    egg.set_elapsed(10.0);
    EXPECT_EQ(egg.elapsed(), 10.0);
    EXPECT_EQ(last_progress(), 10.0);
}

} // namespace
