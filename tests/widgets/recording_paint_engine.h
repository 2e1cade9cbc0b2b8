/*
 * Turns each drawing callback of a QPainter into one entry of a list, without producing pixels. A
 * shared helper appends an entry with the pen, brush, hints and clip of that moment, and the
 * callback then adds its own data, such as lines, a source rectangle or text. Entries stay in call
 * order across paintings until the owner clears them.
 */
#pragma once

#include <QBrush>
#include <QImage>
#include <QLine>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTextItem>
#include <QVector>

#include <vector>

// A paint engine that draws nothing and records every drawing call with the
// painter state it was made in, so a test can check what a paintEvent asked
// for and in which order.
class RecordingPaintEngine : public QPaintEngine {
public:
    enum class Kind { Image, Lines, Rects, Path, Text, Polygon, Pixmap };

    // Beyond the state, an entry fills only the fields of its kind; polygons keep nothing else and
    // pixmaps only their rectangles.
    struct Op {
        Kind kind;
        QPen pen;
        QBrush brush;
        QPainter::RenderHints hints;
        QPainterPath clip_path;
        QVector<QLine> lines;
        QVector<QRect> rects;
        QRectF target;
        QRectF source;
        QImage image;
        QPainterPath path;
        QString text;
    };

    // Claiming all features stops QPainter from emulating some calls through other ones, which
    // would change the recorded kinds.
    RecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    std::vector<Op> ops;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Nothing needs caching here, because record() reads the current state at each call.
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        Op& op = record(Kind::Image);
        op.target = r;
        op.source = sr;
        op.image = image;
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF& sr) override
    {
        Op& op = record(Kind::Pixmap);
        op.target = r;
        op.source = sr;
    }
    void drawLines(const QLine* lines, int count) override
    {
        record(Kind::Lines).lines = QVector<QLine>(lines, lines + count);
    }
    void drawLines(const QLineF* lines, int count) override
    {
        // Floating coordinates are rounded to integers, so fractions are lost to the tests.
        Op& op = record(Kind::Lines);
        for (int i = 0; i < count; ++i)
            op.lines.append(lines[i].toLine());
    }
    void drawRects(const QRect* rects, int count) override
    {
        record(Kind::Rects).rects = QVector<QRect>(rects, rects + count);
    }
    void drawRects(const QRectF* rects, int count) override
    {
        Op& op = record(Kind::Rects);
        for (int i = 0; i < count; ++i)
            op.rects.append(rects[i].toRect());
    }
    void drawPath(const QPainterPath& path) override { record(Kind::Path).path = path; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { record(Kind::Polygon); }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { record(Kind::Polygon); }
    void drawTextItem(const QPointF&, const QTextItem& item) override { record(Kind::Text).text = item.text(); }

private:
    Op& record(Kind kind)
    {
        Op op{kind, state->pen(), state->brush(), state->renderHints(), {}, {}, {}, {}, {}, {}, {}, {}};
        // Without clipping the path stays empty.
        if (painter()->hasClipping())
            op.clip_path = painter()->clipPath();
        ops.push_back(op);
        // The reference holds only until the next push_back, so callers fill it at once.
        return ops.back();
    }
};
