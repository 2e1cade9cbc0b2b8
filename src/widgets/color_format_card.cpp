/*
 * Builds a row whose button puts the shown value on the clipboard and then hands it to an optional
 * callback. A copy swaps the button's text and style and starts a one-shot timer, whose timeout
 * puts both back. That running timer is the sole record of the copied look, so a language change
 * asks it which text the button needs.
 */
#include "widgets/color_format_card.h"

#include "core/i18n.h"
#include "widgets/card_value_field.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Counted from the latest copy: copies at 0 and 800 ms end the look at 2000 ms.
constexpr int COPIED_LOOK_MS = 1200;

} // namespace

ColorFormatCard::ColorFormatCard(const QString& title, CopyCallback on_copy_callback, QWidget* parent,
                                 const QString& lang)
    : QFrame(parent), lang(lang)
{
    setObjectName(QStringLiteral("formatCard"));
    this->on_copy_callback = std::move(on_copy_callback);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 10, 6);
    layout->setSpacing(10);

    // Created without a parent; adding it to the card's layout below makes the card its owner, as
    // with the field and the button.
    lbl_title = new QLabel(title);
    lbl_title->setObjectName(QStringLiteral("cardTitle"));
    lbl_title->setFixedWidth(50);

    txt_value = new CardValueField();
    txt_value->setObjectName(QStringLiteral("cardValue"));
    txt_value->setReadOnly(true);
    // The values are short ASCII texts in a monospace face, which shaping
    // leaves as they are; skipping it halves the cost of each new value.
    QFont value_font;
    value_font.setStyleStrategy(QFont::PreferNoShaping);
    txt_value->setFont(value_font);

    btn_copy = new QPushButton(i18n::tr(lang, QStringLiteral("btn_copy")));
    btn_copy->setObjectName(QStringLiteral("btnCopy"));
    btn_copy->setFixedWidth(72);
    btn_copy->setCursor(Qt::PointingHandCursor);
    btn_copy->setFocusPolicy(Qt::NoFocus);
    connect(btn_copy, &QPushButton::clicked, this, &ColorFormatCard::_copy_to_clipboard);

    layout->addWidget(lbl_title);
    layout->addWidget(txt_value);
    layout->addWidget(btn_copy);

    _reset_timer = new QTimer(this);
    // Without single shot the timer would stay active after the reset, and set_language would then
    // show the copied text again.
    _reset_timer->setSingleShot(true);
    connect(_reset_timer, &QTimer::timeout, this, &ColorFormatCard::_reset_btn);
}

void ColorFormatCard::set_value(const QString& value)
{
    txt_value->setText(value);
}

QString ColorFormatCard::get_value() const
{
    return txt_value->text();
}

void ColorFormatCard::set_language(const QString& lang)
{
    this->lang = lang;
    const bool copied = _reset_timer->isActive();
    btn_copy->setText(i18n::tr(lang, copied ? QStringLiteral("btn_copied") : QStringLiteral("btn_copy")));
}

void ColorFormatCard::_copy_to_clipboard()
{
    const QString value = txt_value->text();
    // An empty value leaves the clipboard, the button and the callback untouched.
    if (value.isEmpty())
        return;

    QApplication::clipboard()->setText(value);
    btn_copy->setText(i18n::tr(lang, QStringLiteral("btn_copied")));
    btn_copy->setStyleSheet(
        QStringLiteral("background-color: #10B981 !important; color: #FFFFFF !important; font-weight: bold;"));
    // A copy during the copied look restarts it.
    _reset_timer->start(COPIED_LOOK_MS);

    // The callback may be null, and calling an empty std::function throws.
    if (on_copy_callback)
        on_copy_callback(value);
}

void ColorFormatCard::_reset_btn()
{
    btn_copy->setText(i18n::tr(lang, QStringLiteral("btn_copy")));
    btn_copy->setStyleSheet(QString());
}
