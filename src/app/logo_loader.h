#pragma once

#include <QPixmap>
#include <QString>

// The logo at `path` trimmed of its fully transparent margins and resampled
// (Lanczos) to 2 x target_height pixels high, with a device pixel ratio of
// 2.0, so that it shows target_height high and stays sharp on dense screens.
// A file the PNG path cannot take is read by the toolkit instead (scaled,
// not trimmed). A null pixmap means no logo: the file is missing, nothing
// can read it, or the logo would not keep to the toolkit's budget for one
// image. Prints nothing, whatever the file holds.
QPixmap load_trimmed_logo_pixmap(const QString& path, int target_height);
