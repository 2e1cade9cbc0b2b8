#pragma once

#include "widgets/card_value_field.h"

#include <QFrame>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

// One row of the main window: a format title, the read-only value and a copy
// button that shows a green "copied" look for a moment after each copy.
class ColorFormatCard : public QFrame {
    Q_OBJECT

public:
    using CopyCallback = std::function<void(const QString&)>;

    explicit ColorFormatCard(const QString& title, CopyCallback on_copy_callback = nullptr,
                             QWidget* parent = nullptr, const QString& lang = QStringLiteral("es"));

    void set_value(const QString& value);
    QString get_value() const;
    void set_language(const QString& lang);

    QString lang;
    CopyCallback on_copy_callback;
    QLabel* lbl_title;
    CardValueField* txt_value;
    QPushButton* btn_copy;

private:
    void _copy_to_clipboard();
    void _reset_btn();

    // The copied look lasts exactly while this runs.
    QTimer* _reset_timer;
};
