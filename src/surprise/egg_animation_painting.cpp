// How one frame of the egg animation is painted.
#include "surprise/egg_animation_widget.h"

#include "surprise/egg_frame.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace {

// Used for the upper shell band in _draw_shell_pattern, which lowers the alpha on its own copy, so
// this value stays opaque.
const QColor PAIR_FIRST = QColor::fromRgb(0x3C7A2E);
const QColor STAR_OUTLINE = QColor::fromRgb(0xD97706);
const QColor SHELL_OUTLINE_DARK = QColor::fromRgb(0xFBBF24);
const QColor SHELL_OUTLINE_LIGHT = QColor::fromRgb(0xD97706);

// One dot of the shell decoration. dx and dy are its centre in egg-local pixels, measured from the
// egg's centre with y downward; color is 0xRRGGBB without alpha, which QColor::fromRgb turns into
// an opaque colour.
struct Dot {
    double dx;
    double dy;
    QRgb color;
};

// Three on the upper half, three on the lower; each half shows its own.
const std::array<Dot, 6> DOTS{{
    {-20, -17, 0xF59E0B},
    {0, -19, 0x10B981},
    {20, -17, 0x3C7A2E},
    {-22, 32, 0x3C7A2E},
    {0, 34, 0xA45BD1},
    {22, 32, 0x06B6D4},
}};

// One sparkle, drawn as an upright cross: sx and sy give its centre relative to the egg's centre,
// sr is the length of each arm, so size 5 makes a cross 10 px across.
struct Sparkle {
    double sx;
    double sy;
    double sr;
};

const std::array<Sparkle, 3> SPARKLES{{{-42, -46, 5}, {42, -44, 6}, {52, -16, 4}}};

} // namespace

// Derives every moving value from _elapsed through EggFrame::at and then paints back to front.
// Before 0.75 s it draws the shadow, the whole egg and the crack, then returns; later it draws
// shadow, glow, star, sparkles, lower shell, lid and confetti. Nothing is remembered between
// calls, so a repaint at the same time and size gives the same picture.
void EggAnimationWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    const EggFrame f = EggFrame::at(_elapsed, w, h);
    const double cx = f.cx;
    const double cy = f.cy;
    const double t = f.t;

    painter.setPen(Qt::NoPen);
    painter.setBrush(is_dark ? QColor(0, 0, 0, 60) : QColor(0, 0, 0, 32));
    // The shadow comes first so that the egg covers its upper part. It stays level in both phases
    // because the rocking transform is applied only afterwards.
    painter.drawEllipse(QPointF(cx, cy + 50), 42.0, 8.0);

    if (t < 0.75) {
        // Closed: the egg rocks about a point 4 px above its bottom.
        painter.save();
        // Painter transforms apply to the shapes in reverse order: local (0, 44) is first moved to
        // the origin, then turned, then placed at (cx, cy + 44). That point therefore stands
        // still, and with a wobble of 0 the egg's centre lands on (cx, cy).
        painter.translate(cx, cy + 44);
        painter.rotate(f.wobble_deg);
        painter.translate(0, -44);
        _draw_shell_pattern(painter, _top_shell);
        _draw_shell_pattern(painter, _bot_shell);
        // Up to 0.18 s crack_p is zero or negative, which would make a negative alpha below.
        if (t > 0.18) {
            // The first seg_count + 1 points.
            const QPointF* pts = _crack_points.data();
            // seg_count runs from 1 to 5, so this is 2 to 6 points and never passes the end of the
            // six crack points.
            const int count = f.seg_count + 1;
            // The wide gold line goes under the narrow brown one and shows as a rim on both sides
            // of it. Only the gold brightens with crack_p, up to alpha 190.
            painter.setPen(QPen(QColor(255, 215, 0, int(190 * f.crack_p)), 5.0, Qt::SolidLine,
                                Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(pts, count);
            painter.setPen(QPen(QColor(120, 53, 15, 230), 2.0, Qt::SolidLine, Qt::RoundCap,
                                Qt::RoundJoin));
            painter.drawPolyline(pts, count);
        }
        painter.restore();
        return;
    }

    // Open, from 0.75 s on.
    const QPointF glow_centre(cx, cy - 12);
    // Skips the glow while its disc would be too small to see.
    if (f.glow_radius > 2.0) {
        QRadialGradient glow(glow_centre, f.glow_radius, glow_centre);
        glow.setColorAt(0.0, QColor(255, 230, 80, int(210 * f.glow_p)));
        glow.setColorAt(0.55, QColor(255, 165, 0, int(105 * f.glow_p)));
        // Alpha 0 at the rim lets the disc fade out without a visible edge.
        glow.setColorAt(1.0, QColor(255, 165, 0, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(glow_centre, f.glow_radius, f.glow_radius);
    }

    painter.save();
    painter.translate(cx, f.star_y);
    // The sine starts from 0 at the opening, so the star begins upright and then sways by up to 6
    // degrees to each side.
    painter.rotate(std::sin((t - 0.75) * 3.5) * 6.0);
    painter.scale(f.star_scale, f.star_scale);
    QLinearGradient star_fill(QPointF(-15, -18), QPointF(18, 18));
    star_fill.setColorAt(0.0, QColor::fromRgb(0xFFFBEB));
    star_fill.setColorAt(0.45, QColor::fromRgb(0xFDE047));
    star_fill.setColorAt(1.0, QColor::fromRgb(0xF59E0B));
    painter.setBrush(star_fill);
    painter.setPen(QPen(STAR_OUTLINE, 1.8));
    painter.drawPath(_star_path);
    painter.restore();

    // Same threshold as in sparkle_alpha, which is 0 at a glow_p of 0.35 and would be negative
    // below it.
    if (f.glow_p > 0.35) {
        painter.setPen(QPen(QColor(255, 215, 0, f.sparkle_alpha), 2.0, Qt::SolidLine, Qt::RoundCap));
        for (const Sparkle& s : SPARKLES) {
            const double px = cx + s.sx;
            const double py = cy + s.sy;
            painter.drawLine(QPointF(px - s.sr, py), QPointF(px + s.sr, py));
            painter.drawLine(QPointF(px, py - s.sr), QPointF(px, py + s.sr));
        }
    }

    // Drawn after the star, so it hides the star's lower part as it rises.
    painter.save();
    painter.translate(cx, cy);
    _draw_shell_pattern(painter, _bot_shell);
    painter.restore();

    painter.save();
    // The lid turns about the egg's centre, not its own. At an open_p of 1 it sits 26 px left and
    // 34 px up, tilted 38 degrees anticlockwise.
    painter.translate(cx - 26.0 * f.open_p, cy - 34.0 * f.open_p);
    painter.rotate(-38.0 * f.open_p);
    _draw_shell_pattern(painter, _top_shell);
    painter.restore();

    // The fade passes this limit shortly before 4.0 s, so the last stretch of the animation skips
    // the confetti loop.
    if (f.fade <= 0.01)
        return;
    painter.setPen(Qt::NoPen);
    const double dt = f.dt;
    for (const ConfettiParticle& p : _confetti) {
        const double px = cx + p.vx * dt;
        // Constant sideways speed and constant downward pull from a launch point 18 px above the
        // egg's centre. With vy = -200 and g = 250 a piece peaks after 0.8 s, 80 px above the
        // launch point.
        const double py = (cy - 18.0) + p.vy * dt + 0.5 * p.g * dt * dt;
        // The 10 px margin exceeds the reach of the largest piece, so a piece is skipped only once
        // it is wholly outside the canvas.
        if (px < -10 || px > w + 10 || py < -10 || py > h + 10)
            continue;
        QColor c = p.color;
        c.setAlphaF(float(f.fade * 0.92));
        painter.save();
        painter.translate(px, py);
        painter.rotate(p.rot0 + p.spin * dt);
        painter.setBrush(c);
        const double sz = p.size;
        if (p.is_circle)
            painter.drawEllipse(QPointF(0, 0), sz * 0.45, sz * 0.45);
        else
            painter.drawRoundedRect(QRectF(-sz * 0.5, -sz * 0.35, sz, sz * 0.7), 1.5, 1.5);
        painter.restore();
    }
}

// Paints one half of the egg in egg-local coordinates, so the caller must first move the painter
// to the egg's centre. The whole decoration is drawn for either half and the clip keeps what
// belongs to it; bands and dots thus line up while closed and travel with the lid once open.
void EggAnimationWidget::_draw_shell_pattern(QPainter& painter, const QPainterPath& shell_path)
{
    QLinearGradient grad(QPointF(-35, -55), QPointF(38, 45));
    grad.setColorAt(0.0, QColor::fromRgb(0xFFF7D6));
    grad.setColorAt(0.55, QColor::fromRgb(0xFFE082));
    grad.setColorAt(1.0, QColor::fromRgb(0xF59E0B));

    painter.save();
    painter.setClipPath(shell_path);
    painter.fillPath(shell_path, grad);

    painter.setPen(Qt::NoPen);
    QColor upper = PAIR_FIRST;
    upper.setAlpha(175);
    painter.setBrush(upper);
    painter.drawRect(QRectF(-50, -34, 100, 9));
    painter.setBrush(QColor(37, 99, 235, 175));
    painter.drawRect(QRectF(-50, 16, 100, 9));

    for (const Dot& d : DOTS) {
        painter.setBrush(QColor::fromRgb(d.color));
        painter.drawEllipse(QPointF(d.dx, d.dy), 4.0, 4.0);
    }

    painter.setBrush(QColor(255, 255, 255, 85));
    painter.drawEllipse(QPointF(-16, -24), 9.0, 18.0);
    // Ends the clip before the outline is drawn; with the clip still set, the outer half of the 2
    // px stroke would be cut off.
    painter.restore();

    painter.setPen(QPen(is_dark ? SHELL_OUTLINE_DARK : SHELL_OUTLINE_LIGHT, 2.0, Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shell_path);
}
