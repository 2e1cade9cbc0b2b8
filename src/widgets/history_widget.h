#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class ColorSlot;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The recent colours: a header with a clear button over a row of slots,
// newest at the left, backed by a bounded queue of upper-case hex codes.
class ColorHistoryWidget : public QWidget {
    Q_OBJECT

public:
    explicit ColorHistoryWidget(int max_items = 5, QWidget* parent = nullptr,
                                const QString& lang = QStringLiteral("es"));

    // True when the history changed, false when the code already was the newest.
    bool add_color(const QString& hex_code);
    void remove_color(const QString& hex_code);
    void clear_history();
    void set_language(const QString& lang);

    // Newest first, at most max_items entries, each once.
    const QStringList& history() const { return _history; }

    QString lang;
    const int max_items;
    QLabel* header;
    QPushButton* btn_clear_all;
    QHBoxLayout* slots_layout;
    // Slot 0 is the leftmost and shows the newest code.
    QList<ColorSlot*> color_slots;

signals:
    void color_selected(const QString& hex_code);
    void color_removed(const QString& hex_code);
    void history_cleared();

private:
    void _refresh_slots();
    void _on_slot_clicked(const QString& hex_code);

    QStringList _history;
};
