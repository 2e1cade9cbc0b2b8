/*
 * Refuses a size whose RGBA bytes would pass INT_MAX or the reader's limit in megabytes, where a
 * limit of 0 leaves only the first bound.
 */
#include "imaging/image_budget.h"

#include <QImageReader>

#include <climits>

namespace imaging {

bool fits_image_budget(qint64 width, qint64 height)
{
    if (width < 0 || height < 0 || width > INT_MAX || height > INT_MAX)
        return false;
    // Both factors are at most INT_MAX, so the product stays below 2^62 and cannot wrap.
    const quint64 pixels = quint64(width) * quint64(height);
    if (pixels > quint64(INT_MAX) / 4)
        return false;
    const int limit_mb = QImageReader::allocationLimit();
    return limit_mb <= 0 || pixels * 4 <= quint64(limit_mb) * 1024 * 1024;
}

} // namespace imaging
