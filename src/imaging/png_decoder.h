#pragma once

#include "imaging/imaging_error.h"

#include <QByteArray>
#include <QImage>

namespace imaging {

// The bytes start like a PNG, but libpng refuses them (truncated or corrupt).
class DamagedPngError : public ImagingError
{
public:
    using ImagingError::ImagingError;
};

// Decodes a PNG (only PNG) into 8-bit straight RGBA, whatever its colour type
// and depth. Quiet: libpng's messages are kept, not printed.
// Throws DamagedPngError for a damaged PNG, ImagingError for anything else.
QImage decode_png(const QByteArray& bytes);

} // namespace imaging
