/*
 * Builds a fixed-size dialog with an animated egg above a message card and two buttons, and ties
 * the card's opacity to the animation's clock. The egg widget reports elapsed seconds through
 * progress_changed, and _update_card_opacity() turns them into the opacity of the effect on the
 * card. The constructor creates that effect before it starts the animation, since the slot uses it
 * without a check. Replaying restarts the same widget, and both ways of ending the dialog stop it.
 */
#include "surprise/easter_egg_dialog.h"

#include "app/maker_links.h"
#include "core/i18n.h"
#include "surprise/egg_animation_widget.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Colours of one theme as CSS strings. DARK and LIGHT fill the fields by position, so a field
// added or moved here must be added or moved in both.
struct EggTheme {
    const char* link_color;
    const char* bg;
    const char* card_bg;
    const char* border;
    const char* title_c;
    const char* text_c;
    const char* body_c;
    const char* replay_bg;
    const char* replay_border;
    const char* replay_hover;
};

constexpr EggTheme DARK{"#60A5FA", "#151B2E", "#1E2942", "#334155", "#FBBF24",
                        "#F8FAFC", "#CBD5E1", "#1E2942", "#475569", "#293552"};
constexpr EggTheme LIGHT{"#2563EB", "#FFFBF0", "#FFFFFF", "#FDE68A", "#D97706",
                         "#0F172A", "#475569", "#FFFFFF", "#FCD34D", "#FEF3C7"};

// The card fades in while the lid opens.
constexpr double CARD_FADE_START = 0.85;
// Seconds of animation time, like the start. The fade lasts 0.55 s, so the card is half visible at
// 1.125 s.
constexpr double CARD_FADE_END = 1.4;

// The placeholders follow the order of the arg() call, not that of the struct: %2 is text_c and
// serves the dialog, the subtitle and the replay button. link_color is absent because the
// constructor writes it into the link itself. The close button has the same fixed blue in both
// themes.
QString style_sheet(const EggTheme& c)
{
    return QStringLiteral(
               "QDialog { background-color: %1; color: %2; "
               "font-family: 'Segoe UI', system-ui, sans-serif; }\n"
               "QFrame#eggMessageCard { background-color: %3; border: 1px solid %4; "
               "border-radius: 12px; }\n"
               "QLabel#eggTitle { font-size: 20px; font-weight: 800; color: %5; }\n"
               "QLabel#eggSubtitle { font-size: 12px; color: %2; }\n"
               "QLabel#eggBody { font-size: 11.5px; color: %6; line-height: 1.45; }\n"
               "QPushButton#eggBtnReplay { background-color: %7; border: 1px solid %8; "
               "color: %2; font-size: 12px; font-weight: 600; padding: 9px; "
               "border-radius: 7px; outline: none; }\n"
               "QPushButton#eggBtnReplay:hover { background-color: %9; }\n"
               "QPushButton#eggBtnClose { background-color: #2563EB; border: none; "
               "color: #FFFFFF; font-size: 12px; font-weight: 600; padding: 9px; "
               "border-radius: 7px; outline: none; }\n"
               "QPushButton#eggBtnClose:hover { background-color: #1D4ED8; }\n")
        .arg(QLatin1String(c.bg), QLatin1String(c.text_c), QLatin1String(c.card_bg),
             QLatin1String(c.border), QLatin1String(c.title_c), QLatin1String(c.body_c),
             QLatin1String(c.replay_bg), QLatin1String(c.replay_border),
             QLatin1String(c.replay_hover));
}

// The object name is what the #egg... selectors in style_sheet() match, so a name changed in one
// place must change in the other or the label loses its style.
QLabel* text_label(const QString& text, const char* object_name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(object_name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Sets the format explicitly, so the text is read as HTML even where Qt's automatic detection
// would take it for plain text. Wrapping keeps long translations within the fixed width of the
// dialog.
QLabel* rich_text_label(const QString& text, const char* object_name, QWidget* parent)
{
    QLabel* label = text_label(text, object_name, parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    return label;
}

} // namespace

EasterEggDialog::EasterEggDialog(bool is_dark, const QPixmap& logo_pixmap,
                                 QWidget* parent, const QString& lang)
    : QDialog(parent), _lang(lang)
{
    setWindowTitle(i18n::tr(_lang, QStringLiteral("egg_window_title")));
    setFixedSize(415, 505);

    // The stay-on-top state is the main window's pin at the moment of opening.
    Qt::WindowFlags flags = windowFlags() & ~Qt::WindowContextHelpButtonHint;
    if (parent && parent->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        flags |= Qt::WindowStaysOnTopHint;
    // Done while the dialog is still hidden, because setWindowFlags() hides a visible window,
    // which would then need another show().
    setWindowFlags(flags);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 14, 24, 20);
    layout->setSpacing(12);

    _egg_widget = new EggAnimationWidget(is_dark, this);
    // Connected before start() at the end of the constructor, so that no progress report is
    // missed.
    connect(_egg_widget, &EggAnimationWidget::progress_changed, this,
            &EasterEggDialog::_update_card_opacity);
    layout->addWidget(_egg_widget);

    _message_card = new QFrame(this);
    _message_card->setObjectName(QStringLiteral("eggMessageCard"));
    auto* card_layout = new QVBoxLayout(_message_card);
    card_layout->setContentsMargins(18, 16, 18, 14);
    card_layout->setSpacing(8);

    card_layout->addWidget(
        text_label(i18n::tr(_lang, QStringLiteral("egg_title")), "eggTitle", _message_card));
    card_layout->addWidget(rich_text_label(i18n::tr(_lang, QStringLiteral("egg_subtitle")),
                                           "eggSubtitle", _message_card));
    card_layout->addWidget(
        rich_text_label(i18n::tr(_lang, QStringLiteral("egg_body")), "eggBody", _message_card));

    auto* link_row = new QHBoxLayout();
    link_row->setContentsMargins(0, 4, 0, 0);
    link_row->setSpacing(10);
    link_row->addStretch();
    // Without a logo no label is added, so the link does not sit off centre beside an empty one
    // and its spacing. The stretches at both ends of the row keep its contents in the middle.
    if (!logo_pixmap.isNull()) {
        auto* logo = new QLabel(_message_card);
        logo->setStyleSheet(QStringLiteral("background: transparent;"));
        logo->setPixmap(logo_pixmap);
        logo->setAlignment(Qt::AlignCenter);
        link_row->addWidget(logo);
    }
    const EggTheme& theme = is_dark ? DARK : LIGHT;
    // The colour and weight go inline, as the style sheet has no rule for this label.
    auto* link = new QLabel(QStringLiteral("<a href=\"%1\" style=\"color: %2; "
                                           "text-decoration: none; font-weight: 600;\">%3</a>")
                                .arg(maker_links::site_url(), QLatin1String(theme.link_color),
                                     maker_links::site_host()),
                            _message_card);
    link->setTextFormat(Qt::RichText);
    // Lets the label hand a clicked link to the desktop's browser; no linkActivated handler is
    // needed.
    link->setOpenExternalLinks(true);
    link->setAlignment(Qt::AlignCenter);
    link_row->addWidget(link);
    link_row->addStretch();
    card_layout->addLayout(link_row);

    // Invisible until the lid opens.
    _opacity_effect = new QGraphicsOpacityEffect(_message_card);
    _opacity_effect->setOpacity(0.0);
    // The card takes ownership of the effect. It applies to the card with all its children, so
    // text, logo and link fade as one. The card keeps its place in the layout at opacity 0, so
    // nothing moves when it appears.
    _message_card->setGraphicsEffect(_opacity_effect);

    layout->addWidget(_message_card);
    layout->addStretch();

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    auto* replay = new QPushButton(i18n::tr(_lang, QStringLiteral("egg_btn_replay")), this);
    replay->setObjectName(QStringLiteral("eggBtnReplay"));
    replay->setCursor(Qt::PointingHandCursor);
    connect(replay, &QPushButton::clicked, this, &EasterEggDialog::replay_animation);
    auto* close = new QPushButton(i18n::tr(_lang, QStringLiteral("egg_btn_close")), this);
    close->setObjectName(QStringLiteral("eggBtnClose"));
    close->setCursor(Qt::PointingHandCursor);
    // accept() ends in done(), which stops the animation.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The stretch factors share the row's width at 2 to 3, making the close button the wider one.
    buttons->addWidget(replay, 2);
    buttons->addWidget(close, 3);
    layout->addLayout(buttons);

    // Set on the dialog, from where the rules reach the named children. The logo's own style sheet
    // still applies to that label.
    setStyleSheet(style_sheet(theme));

    // Comes last because progress reports lead to _update_card_opacity(), which needs
    // _opacity_effect to exist.
    _egg_widget->start();
}

// Leaves the card alone: it goes back to invisible as soon as the widget reports a time of 0.85 s
// or less.
void EasterEggDialog::replay_animation()
{
    _egg_widget->restart();
}

// Jumps to a given moment. The card is updated directly as well, so it matches the egg whether or
// not set_elapsed() emits progress_changed; a second update with the same time changes nothing.
void EasterEggDialog::set_animation_time(double seconds)
{
    _egg_widget->set_elapsed(seconds);
    _update_card_opacity(seconds);
}

// accept() and reject() both pass through here, so the close button and the Escape key stop the
// animation before the dialog hides.
void EasterEggDialog::done(int result)
{
    _egg_widget->stop();
    QDialog::done(result);
}

// Covers closing by the window frame. QDialog::closeEvent() rejects a visible dialog, which leads
// to done(), so one close can call stop() twice and stop() must tolerate that.
void EasterEggDialog::closeEvent(QCloseEvent* event)
{
    _egg_widget->stop();
    QDialog::closeEvent(event);
}

// Linear between the two limits and constant outside them, so the opacity stays within 0 to 1 for
// times before the fade and long after it. It depends on the given time alone, so times may arrive
// in any order, as after a replay.
void EasterEggDialog::_update_card_opacity(double elapsed)
{
    double opacity;
    if (elapsed <= CARD_FADE_START)
        opacity = 0.0;
    else if (elapsed >= CARD_FADE_END)
        opacity = 1.0;
    else
        opacity = (elapsed - CARD_FADE_START) / (CARD_FADE_END - CARD_FADE_START);
    _opacity_effect->setOpacity(opacity);
}
