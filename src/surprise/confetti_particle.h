#pragma once

#include <QColor>

// One confetti piece, launched from above the egg when its lid pops.
struct ConfettiParticle {
    double vx = 0.0;   // px/s, positive to the right
    double vy = 0.0;   // px/s, negative upward
    double g = 0.0;    // px/s², downward
    double size = 0.0; // px
    double spin = 0.0; // degrees/s
    double rot0 = 0.0; // degrees
    QColor color;      // opaque
    bool is_circle = false;
};
