#include "app/logo_loader.h"

#include "imaging/image_budget.h"
#include "imaging/imaging_error.h"
#include "imaging/png_decoder.h"
#include "imaging/raster_image.h"
#include "imaging/scoped_message_silencer.h"

#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qreal pixel_ratio = 2.0;

// The width that keeps the aspect ratio at the new height: nearest integer,
// ties to even, never below 1.
int scaled_width(int width, int height, int pixel_height)
{
    const double exact = double(qint64(width) * pixel_height) / height;
    const double rounded = std::max(1.0, std::nearbyint(exact));
    if (rounded > std::numeric_limits<int>::max())
        throw imaging::ImagingError("logo too wide for its height");
    return int(rounded);
}

QPixmap trimmed_pixmap(const QString& path, int target_height)
{
    imaging::RasterImage image = imaging::RasterImage::open_png(path);
    if (const auto box = image.opaque_bounds())
        image = image.cropped(*box);

    const int pixel_height = target_height * 2;
    const int pixel_width = scaled_width(image.width(), image.height(), pixel_height);
    const QByteArray rows = image.resized(pixel_width, pixel_height).rgba_rows();

    const QImage view(reinterpret_cast<const uchar*>(rows.constData()), pixel_width, pixel_height,
                      qsizetype(pixel_width) * 4, QImage::Format_RGBA8888);
    const QImage owned = view.copy();
    QPixmap pixmap = QPixmap::fromImage(owned);
    if (owned.isNull() || pixmap.isNull())
        throw imaging::ImagingError("cannot make a pixmap of the logo");
    pixmap.setDevicePixelRatio(pixel_ratio);
    return pixmap;
}

QPixmap toolkit_pixmap(const QString& path, int target_height)
{
    const imaging::ScopedMessageSilencer quiet;
    const QPixmap pixmap(path);
    if (pixmap.isNull())
        return {};
    // The toolkit allocates whatever a scale asks for: a thin image scaled
    // to the logo's height could take gigabytes. No logo instead.
    const double scaled_width = double(pixmap.width()) * (target_height * 2) / pixmap.height();
    if (!imaging::fits_image_budget(qint64(std::min(scaled_width, 1e18)), target_height * 2))
        return {};
    QPixmap scaled = pixmap.scaledToHeight(target_height * 2, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(pixel_ratio);
    return scaled;
}

} // namespace

QPixmap load_trimmed_logo_pixmap(const QString& path, int target_height)
{
    if (!QFileInfo::exists(path))
        return {};
    try {
        return trimmed_pixmap(path, target_height);
    } catch (const imaging::DamagedPngError&) {
        // The toolkit reads PNG through libpng too and would refuse this file
        // as well, printing libpng's error on stderr: its answer is no logo.
        return {};
    } catch (const std::exception&) {
        return toolkit_pixmap(path, target_height);
    }
}
