#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;

// One slot of the history row: a swatch over its hex code, a remove button
// shown while the pointer is over a filled slot, and a context menu.
class ColorSlot : public QFrame {
    Q_OBJECT

public:
    explicit ColorSlot(QWidget* parent = nullptr, const QString& lang = QStringLiteral("es"));

    void set_color(const QString& hex_code);
    void clear_slot();
    void set_language(const QString& lang);

    QString lang;
    // Empty exactly while the slot is empty.
    QString hex_code;
    QFrame* color_box;
    QLabel* lbl_hex;
    QPushButton* btn_remove;

signals:
    void clicked(const QString& hex_code);
    void remove_requested(const QString& hex_code);
    void clear_all_requested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void _on_remove_clicked();
};
