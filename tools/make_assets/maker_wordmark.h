#pragma once

#include <QImage>

// The maker's logo: a gradient tile with an orbit mark, then "Orvane" in
// geometric letters built from strokes (no font involved, so every machine
// draws the same pixels), on a transparent canvas with transparent margins.
QImage draw_maker_wordmark();
