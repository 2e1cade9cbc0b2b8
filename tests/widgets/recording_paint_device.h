/*
 * Lets a QPainter paint into a list of recorded calls: the painter asks the device for its engine,
 * and that engine fills the list which the device hands out. The list belongs to the device and
 * grows with each painting, since nothing here empties it.
 */
#pragma once

#include "recording_paint_engine.h"

#include <QPaintDevice>
#include <QSize>

// A device of a given size whose painter records instead of drawing.
class RecordingPaintDevice : public QPaintDevice {
public:
    explicit RecordingPaintDevice(QSize size) : _size(size) {}
    ~RecordingPaintDevice() override { if (paintingActive()) qWarning("device destroyed while painting"); }

    QPaintEngine* paintEngine() const override { return &_engine; }
    std::vector<RecordingPaintEngine::Op>& ops() { return _engine.ops; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return _size.width();
        case PdmHeight: return _size.height();
        // At 96 dpi, 960 pixels are 254 mm, so 130 pixels give 34.
        case PdmWidthMM: return _size.width() * 254 / 960;
        case PdmHeightMM: return _size.height() * 254 / 960;
        case PdmNumColors: return 0;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    QSize _size;
    // Mutable because paintEngine() is const but must hand out a modifiable engine.
    mutable RecordingPaintEngine _engine;
};
