#pragma once

#include <QColor>
#include <QLineEdit>

// The read-only value of a format card. Its text changes with every moving
// tick; marked opaque, it paints the card's ground under its text itself, so
// that a new value repaints neither the card's rounded frame nor the frames
// beneath it.
class CardValueField : public QLineEdit {
    Q_OBJECT

public:
    explicit CardValueField(QWidget* parent = nullptr);

    // For a card whose sheet gives it a flat, opaque ground.
    void set_paints_card_ground(bool on);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _card_ground();

    bool _paints_card_ground = false;

    // The card's ground as its sheet paints it, for the card's palette and
    // hover state it was taken at.
    QColor _ground;
    qint64 _ground_palette = 0;
    bool _ground_hovered = false;
};
