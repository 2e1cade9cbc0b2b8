#pragma once

class QPainter;

// Whether the painter writes widget pixels one for one, at whole-pixel
// offsets, into a raster image of a format in which cached premultiplied
// layers compose exactly as direct painting blends (RGB32, premultiplied
// ARGB32). Only there do the widgets' layered paint paths give the picture
// that painting each shape directly gives; a scaled target (a pixel ratio
// other than 1) or a straight-alpha image takes the direct steps.
bool paints_pixel_for_pixel(const QPainter& painter);
