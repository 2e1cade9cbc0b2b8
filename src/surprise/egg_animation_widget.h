#pragma once

#include "surprise/confetti_particle.h"

#include <QPainterPath>
#include <QPointF>
#include <QWidget>

#include <vector>

class QPainter;
class QTimer;

// The animated canvas of the surprise dialog: over 4.2 s a decorated egg
// wobbles and cracks, then pops its lid with a glow, a rising star, sparkles
// and confetti. Every frame is a function of the animation time and the
// theme alone, so a late timer tick never slows the animation down.
class EggAnimationWidget : public QWidget {
    Q_OBJECT

public:
    explicit EggAnimationWidget(bool is_dark = false, QWidget* parent = nullptr);

    void start();
    void restart();
    void stop();
    // Shows one fixed moment: stops the clock, clamps at 0 from below.
    void set_elapsed(double seconds);

    double elapsed() const { return _elapsed; }
    const std::vector<ConfettiParticle>& confetti() const { return _confetti; }

signals:
    void progress_changed(double seconds);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Monotonic clock, in seconds.
    virtual double _now() const;

private:
    void _on_tick();
    void _build_geometry();
    void _build_confetti();
    void _draw_shell_pattern(QPainter& painter, const QPainterPath& shell_path);

    bool is_dark;
    double _elapsed;
    double _duration;
    double _start_time;
    QPainterPath _egg_path;
    std::vector<QPointF> _crack_points;
    QPainterPath _top_shell;
    QPainterPath _bot_shell;
    QPainterPath _star_path;
    std::vector<ConfettiParticle> _confetti;
    QTimer* _timer;
};
