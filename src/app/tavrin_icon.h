#pragma once

#include "imaging/raster_image.h"

// The program's icon on a transparent size x size canvas: the dark tile, the
// 3 x 3 colour cells and the pointer ring with its dot. At 256 the shapes
// sit at the pixel coordinates of the design; other sizes scale them.
imaging::RasterImage draw_tavrin_icon(int size = 256);
