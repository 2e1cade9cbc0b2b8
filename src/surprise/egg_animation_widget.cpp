/*
 * Runs the clock of the egg animation and prepares the shapes that paintEvent draws. The
 * constructor builds the shell halves, crack, star and confetti once and leaves the timer idle;
 * start() or restart() sets it going. Each tick turns the clock into _elapsed, emits
 * progress_changed and asks for a repaint, until the duration is reached. set_elapsed takes the
 * same path with a given time and no running timer, so painting depends on _elapsed and not on how
 * it was set.
 */
#include "surprise/egg_animation_widget.h"

#include "surprise/mersenne_random.h"

#include <QPolygonF>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

namespace {

// EggFrame puts the egg's centre at 0.62 of this height, 108.5 px, which leaves 66.5 px below it
// for the lower shell and the shadow.
constexpr int CANVAS_HEIGHT = 175;
constexpr int TICK_MS = 16;
constexpr int CONFETTI_COUNT = 24;
constexpr double PI = 3.141592653589793;

// Closes the outline so that it bounds an area that can be intersected with the egg.
QPainterPath closed_polygon(const QPolygonF& points)
{
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

} // namespace

EggAnimationWidget::EggAnimationWidget(bool is_dark, QWidget* parent)
    : QWidget(parent), is_dark(is_dark)
{
    setFixedHeight(CANVAS_HEIGHT);
    _elapsed = 0.0;
    _duration = 4.2;
    // A virtual call inside a constructor runs this class's _now(), even if a subclass overrides
    // it. restart() reads the clock again, so playback uses the override.
    _start_time = _now();
    _build_geometry();
    _build_confetti();
    _timer = new QTimer(this);
    _timer->setTimerType(Qt::PreciseTimer);
    connect(_timer, &QTimer::timeout, this, &EggAnimationWidget::_on_tick);
}

void EggAnimationWidget::start()
{
    restart();
}

// Rewinds and plays from 0, also while already running, since starting an active QTimer restarts
// it. Listeners get 0.0 at once instead of waiting for the first tick.
void EggAnimationWidget::restart()
{
    _elapsed = 0.0;
    _start_time = _now();
    emit progress_changed(0.0);
    _timer->start(TICK_MS);
    update();
}

void EggAnimationWidget::stop()
{
    if (_timer->isActive())
        _timer->stop();
}

// Stopping comes first, or the next tick would overwrite the chosen time. Times beyond the
// duration are kept as given, and a later start() begins at 0 again, not from here.
void EggAnimationWidget::set_elapsed(double seconds)
{
    stop();
    _elapsed = std::max(0.0, seconds);
    emit progress_changed(_elapsed);
    update();
}

double EggAnimationWidget::_now() const
{
    using namespace std::chrono;
    // The clock's origin is arbitrary, so only differences between two readings mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void EggAnimationWidget::_on_tick()
{
    // Wall-clock time, not a count of ticks: late ticks skip frames.
    _elapsed = _now() - _start_time;
    // Pins the last frame to the exact duration: a tick at 4.209 s still reports and paints 4.2.
    if (_elapsed >= _duration) {
        _elapsed = _duration;
        stop();
    }
    emit progress_changed(_elapsed);
    update();
}

// Cuts the egg outline in two along one zigzag. The lower mask uses the zigzag points forwards and
// the upper one backwards, so both halves share the same edge and fit without a gap.
void EggAnimationWidget::_build_geometry()
{
    // Egg-local coordinates: origin at the egg's centre, y downward.
    _egg_path = QPainterPath(QPointF(0, -60));
    _egg_path.cubicTo(QPointF(24, -60), QPointF(42, -22), QPointF(42, 6));
    _egg_path.cubicTo(QPointF(42, 32), QPointF(24, 48), QPointF(0, 48));
    _egg_path.cubicTo(QPointF(-24, 48), QPointF(-42, 32), QPointF(-42, 6));
    _egg_path.cubicTo(QPointF(-42, -22), QPointF(-24, -60), QPointF(0, -60));
    _egg_path.closeSubpath();

    // The cut reaches past both sides of the egg; the crack drawn on it
    // stops at the shell.
    const QPolygonF zig{{-50, 2}, {-26, -8}, {-10, 6}, {8, -9}, {26, 5}, {50, -2}};
    // Six points make five segments, the number EggFrame counts in CRACK_SEGMENTS; change both
    // together. The four inner points are those of the cut.
    _crack_points = {{-40, 0}, {-26, -8}, {-10, 6}, {8, -9}, {26, 5}, {40, -1}};

    QPolygonF top{{-60, -70}, {60, -70}, {60, -2}};
    for (auto it = zig.crbegin(); it != zig.crend(); ++it)
        top << *it;
    top << QPointF(-60, 2);
    const QPainterPath top_mask = closed_polygon(top);

    QPolygonF bottom = zig;
    bottom << QPointF(60, 60) << QPointF(-60, 60);
    const QPainterPath bot_mask = closed_polygon(bottom);

    _top_shell = _egg_path.intersected(top_mask);
    _bot_shell = _egg_path.intersected(bot_mask);

    const double outer_r = 21.0;
    const double inner_r = 9.5;
    // Ten vertices 36 degrees apart, alternating between the outer and inner radius, give five
    // points. With y downward, -90 degrees is straight up: the first vertex is (0, -21), the
    // second about (5.6, -7.7).
    for (int i = 0; i < 10; ++i) {
        const double angle = (-90.0 + 36.0 * i) * (PI / 180.0);
        const double radius = i % 2 == 0 ? outer_r : inner_r;
        const QPointF vertex(radius * std::cos(angle), radius * std::sin(angle));
        if (i == 0)
            _star_path.moveTo(vertex);
        else
            _star_path.lineTo(vertex);
    }
    _star_path.closeSubpath();
}

void EggAnimationWidget::_build_confetti()
{
    // The first two are the hidden history pair.
    static const std::array<QColor, 7> palette{
        QColor(0x3C, 0x7A, 0x2E), QColor(0xA4, 0x5B, 0xD1), QColor(0xFF, 0x8C, 0x00),
        QColor(0x25, 0x63, 0xEB), QColor(0x06, 0xB6, 0xD4), QColor(0x10, 0xB9, 0x81),
        QColor(0xA8, 0x55, 0xF7),
    };

    // Fixed seed: every opening throws exactly the same confetti. The order
    // of the draws below is part of that.
    MersenneRandom rng{42};
    _confetti.clear();
    _confetti.reserve(CONFETTI_COUNT);
    for (int i = 0; i < CONFETTI_COUNT; ++i) {
        // From -153 to -27 degrees, which is an upward fan because y grows downward.
        const double angle = rng.uniform(-PI * 0.85, -PI * 0.15);
        const double speed = rng.uniform(115.0, 235.0);
        ConfettiParticle p;
        p.vx = std::cos(angle) * speed;
        p.vy = std::sin(angle) * speed;
        p.g = rng.uniform(210.0, 290.0);
        p.size = rng.uniform(4.5, 7.5);
        p.spin = rng.uniform(-340.0, 340.0);
        p.rot0 = rng.uniform(0.0, 360.0);
        // Seven colours need 3 bits, and a 7 is drawn again, so the palette's size affects how
        // many outputs are used and thereby every later value.
        p.color = palette[std::size_t(rng.below(int(palette.size())))];
        p.is_circle = rng.random() < 0.35;
        _confetti.push_back(p);
    }
}
