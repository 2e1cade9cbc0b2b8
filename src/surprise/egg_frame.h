#pragma once

// What one frame of the egg animation is drawn from: a function of the
// animation time and the canvas size alone, so any moment can be painted at
// any time. Closed-phase values (wobble, crack) mean something only before
// 0.75 s, open-phase values only from then on.
struct EggFrame {
    double cx = 0.0; // egg centre, x
    double cy = 0.0; // egg centre, y (upright)
    double t = 0.0;  // seconds

    double wobble_deg = 0.0;
    double crack_p = 0.0;
    int seg_count = 1; // crack segments drawn

    double open_p = 0.0;
    double glow_p = 0.0;
    double glow_radius = 0.0;
    double star_scale = 0.0;
    double star_y = 0.0;
    int sparkle_alpha = 0;
    double dt = 0.0;   // seconds since the egg opened
    double fade = 1.0; // confetti opacity factor

    static EggFrame at(double t, int w, int h);
};
