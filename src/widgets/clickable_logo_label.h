#pragma once

#include <QLabel>

// A centred label that reports a left press, used for the maker's logo.
class ClickableLogoLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickableLogoLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
