#include "app/tavrin_app.h"

#include "app/about_dialog.h"
#include "app/logo_loader.h"
#include "app/main_window_style.h"
#include "app/resource_path.h"
#include "capture/pixel_capture.h"
#include "core/i18n.h"
#include "widgets/card_value_field.h"
#include "widgets/clickable_logo_label.h"
#include "widgets/color_format_card.h"
#include "widgets/color_preview_box.h"
#include "widgets/history_widget.h"
#include "widgets/magnifier_widget.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// The header buttons, the freeze and the palette button take no focus, so
// Space always reaches the window.
void make_hand_no_focus(QPushButton* button)
{
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
}

} // namespace

// The order of steps matters. _init_ui reads lang and the image paths, _apply_theme and
// _update_ui_values write to widgets that _init_ui creates, and the timer comes after the capturer
// because each live tick uses it.
TavrinApp::TavrinApp(const std::optional<QString>& lang_, std::shared_ptr<Win32Api> screen,
                     AssetResolver resolve_asset)
    : QMainWindow(nullptr), _resolve_asset(resolve_asset ? std::move(resolve_asset) : AssetResolver(resource_path))
{
    // An empty optional equals neither string, so it is dereferenced only when it holds a value.
    // The match is exact: "ES" or "en_US" goes to detection.
    lang = (lang_ == u"es"_s || lang_ == u"en"_s) ? *lang_ : i18n::detect_ui_language();

    setWindowTitle(u"Tavrin"_s);
    setFixedSize(445, 695);

    icon_path = _resolve_asset(u"assets\\icon.ico"_s);
    png_icon_path = _resolve_asset(u"assets\\icon.png"_s);
    company_logo_path = _resolve_asset(u"assets\\Orvane-removebg.png"_s);
    if (QFileInfo::exists(icon_path))
        setWindowIcon(QIcon(icon_path));

    setAttribute(Qt::WA_TranslucentBackground);
    _apply_window_flags();

    // The capturer takes over this reference to the screen; without one its default constructor is
    // used.
    capturer = screen ? std::make_unique<PixelCapturer>(std::move(screen))
                      : std::make_unique<PixelCapturer>();

    _init_ui();
    _apply_theme(dark_mode);
    // Forced, because the labels still hold the placeholder texts from _init_ui and must show
    // last_color, white at the start.
    _update_ui_values(true);

    timer = new QTimer(this);
    // Qt's default coarse timer may drift by some 5 percent; the precise type keeps to
    // milliseconds. An interval of 16 ms gives about 62 ticks a second.
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, &TavrinApp::update_capture);
    timer->start(16);

    // The shortcut takes Space before it becomes an ordinary key press for the window, so one
    // press toggles once although keyPressEvent handles Space as well.
    space_shortcut = new QShortcut(QKeySequence(Qt::Key_Space), this);
    connect(space_shortcut, &QShortcut::activated, this, &TavrinApp::toggle_freeze);
}

TavrinApp::~TavrinApp() = default;

// Builds the whole flag set from always_on_top, since setWindowFlags replaces the old flags
// instead of adding to them. A caller whose window is already on screen has to call show()
// afterwards.
void TavrinApp::_apply_window_flags()
{
    Qt::WindowFlags flags = Qt::FramelessWindowHint;
    if (always_on_top)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TavrinApp::_init_ui()
{
    auto* central_widget = new QWidget(this);
    auto* central_layout = new QVBoxLayout(central_widget);
    // The transparent margin lets the root frame's rounded border show.
    central_layout->setContentsMargins(3, 3, 3, 3);

    root_container = new QFrame;
    root_container->setObjectName(u"rootContainer"_s);
    auto* root_layout = new QVBoxLayout(root_container);
    root_layout->setContentsMargins(16, 14, 16, 16);
    root_layout->setSpacing(11);

    // Header row.
    auto* header_layout = new QHBoxLayout;
    header_layout->setSpacing(6);

    // Both logo labels belong to the window even when their image is
    // missing and they are never placed; hidden, they show nothing.
    lbl_logo = new QLabel(root_container);
    if (QFileInfo::exists(png_icon_path)) {
        lbl_logo->setPixmap(QPixmap(png_icon_path).scaled(22, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        lbl_logo->setFixedSize(24, 24);
        header_layout->addWidget(lbl_logo);
    } else {
        lbl_logo->setVisible(false);
    }

    lbl_title = new QLabel(u"Tavrin"_s);
    lbl_title->setObjectName(u"appTitle"_s);
    header_layout->addWidget(lbl_title);

    badge_status = new QLabel(i18n::tr(lang, u"status_live"_s));
    badge_status->setObjectName(u"statusBadgeLive"_s);
    header_layout->addWidget(badge_status);
    header_layout->addStretch();

    // The header's buttons: a glyph or the language code, a tooltip, the
    // hand cursor and no focus.
    const auto header_button = [&](const QString& text, const QString& name, const QString& tooltip_key) {
        auto* button = new QPushButton(text);
        button->setObjectName(name);
        button->setToolTip(i18n::tr(lang, tooltip_key));
        make_hand_no_focus(button);
        header_layout->addWidget(button);
        return button;
    };
    btn_lang = header_button(lang.toUpper(), u"btnLang"_s, u"tooltip_lang"_s);
    connect(btn_lang, &QPushButton::clicked, this, &TavrinApp::toggle_language);
    btn_about = header_button(u"\u2139"_s, u"btnHeaderAction"_s, u"tooltip_about"_s);
    connect(btn_about, &QPushButton::clicked, this, &TavrinApp::open_about_dialog);
    btn_theme = header_button(QString::fromUtf8("\xF0\x9F\x8C\x9E"), u"btnHeaderAction"_s, u"tooltip_theme"_s);
    connect(btn_theme, &QPushButton::clicked, this, &TavrinApp::toggle_theme);
    btn_pin = header_button(QString::fromUtf8("\xF0\x9F\x93\x8C"), u"btnPinActive"_s, u"tooltip_pin"_s);
    btn_pin->setCheckable(true);
    btn_pin->setChecked(true);  // before the connection: construction calls no handler
    connect(btn_pin, &QPushButton::toggled, this, &TavrinApp::_set_always_on_top);
    btn_min = header_button(u"\u2500"_s, u"btnWindowMin"_s, u"tooltip_minimize"_s);
    connect(btn_min, &QPushButton::clicked, this, &QWidget::showMinimized);
    btn_close = header_button(u"\u2715"_s, u"btnWindowClose"_s, u"tooltip_close"_s);
    connect(btn_close, &QPushButton::clicked, this, &QWidget::close);

    root_layout->addLayout(header_layout);

    // Inspection row: magnifier beside the preview box.
    auto* inspect_layout = new QHBoxLayout;
    inspect_layout->setSpacing(12);
    inspect_layout->setAlignment(Qt::AlignTop);

    magnifier = new MagnifierWidget(grid_size, this, lang);
    magnifier->setFixedSize(130, 130);

    preview_box = new ColorPreviewBox;
    preview_box->setObjectName(u"previewBox"_s);
    preview_box->setFixedHeight(130);
    auto* box_layout = new QVBoxLayout(preview_box);
    box_layout->setContentsMargins(12, 10, 12, 10);
    lbl_coords = new QLabel(u"X: 0  |  Y: 0"_s);
    lbl_coords->setObjectName(u"previewCoords"_s);
    box_layout->addWidget(lbl_coords, 0, Qt::AlignTop | Qt::AlignLeft);
    box_layout->addStretch();
    lbl_hex_preview = new QLabel(u"#FFFFFF"_s);
    lbl_hex_preview->setObjectName(u"previewHex"_s);
    box_layout->addWidget(lbl_hex_preview, 0, Qt::AlignCenter);
    box_layout->addStretch();

    preview_box->installEventFilter(this);

    inspect_layout->addWidget(magnifier, 0, Qt::AlignTop);
    inspect_layout->addWidget(preview_box, 0, Qt::AlignTop);
    root_layout->addLayout(inspect_layout);

    // Format cards: copying any of them records the colour on display.
    const auto on_format_copied = [this](const QString& val) {
        _record_history_color(QString::fromStdString(last_color.hex_code()));
        show_toast(i18n::tr(lang, u"toast_format_copied"_s, {{u"val"_s, val}}));
    };
    card_hex = new ColorFormatCard(u"HEX"_s, on_format_copied, this, lang);
    card_rgb = new ColorFormatCard(u"RGB"_s, on_format_copied, this, lang);
    card_hsl = new ColorFormatCard(u"HSL"_s, on_format_copied, this, lang);
    card_cmyk = new ColorFormatCard(u"CMYK"_s, on_format_copied, this, lang);
    for (ColorFormatCard* card : {card_hex, card_rgb, card_hsl, card_cmyk})
        root_layout->addWidget(card);

    history_widget = new ColorHistoryWidget(5, this, lang);
    connect(history_widget, &ColorHistoryWidget::color_selected, this, &TavrinApp::_on_history_color_clicked);
    connect(history_widget, &ColorHistoryWidget::color_removed, this, &TavrinApp::_on_history_color_removed);
    connect(history_widget, &ColorHistoryWidget::history_cleared, this, &TavrinApp::_on_history_cleared);
    root_layout->addWidget(history_widget);

    lbl_toast = new QLabel(QString());
    lbl_toast->setObjectName(u"toastLabel"_s);
    lbl_toast->setAlignment(Qt::AlignCenter);
    lbl_toast->setFixedHeight(26);
    lbl_toast->setVisible(false);
    root_layout->addWidget(lbl_toast);
    _toast_timer = new QTimer(this);
    _toast_timer->setSingleShot(true);
    connect(_toast_timer, &QTimer::timeout, lbl_toast, [this] { lbl_toast->setVisible(false); });

    // Actions row.
    auto* actions_layout = new QHBoxLayout;
    actions_layout->setSpacing(10);
    btn_freeze = new QPushButton(i18n::tr(lang, u"btn_freeze"_s));
    btn_freeze->setObjectName(u"btnFreeze"_s);
    make_hand_no_focus(btn_freeze);
    connect(btn_freeze, &QPushButton::clicked, this, &TavrinApp::toggle_freeze);
    actions_layout->addWidget(btn_freeze, 3);
    btn_palette = new QPushButton(i18n::tr(lang, u"btn_palette"_s));
    btn_palette->setObjectName(u"btnPalette"_s);
    make_hand_no_focus(btn_palette);
    connect(btn_palette, &QPushButton::clicked, this, &TavrinApp::open_color_dialog);
    actions_layout->addWidget(btn_palette, 2);
    root_layout->addLayout(actions_layout);

    auto* footer_divider = new QFrame;
    footer_divider->setObjectName(u"footerDivider"_s);
    footer_divider->setFixedHeight(1);
    root_layout->addWidget(footer_divider);

    // Footer: the hint and the maker's logo, which opens the about dialog.
    auto* footer_layout = new QHBoxLayout;
    footer_layout->setContentsMargins(2, 2, 2, 0);
    footer_layout->setSpacing(8);
    lbl_hint = new QLabel(i18n::tr(lang, u"footer_hint"_s));
    lbl_hint->setObjectName(u"hintText"_s);
    lbl_hint->setWordWrap(true);
    lbl_hint->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    footer_layout->addWidget(lbl_hint, 1);

    lbl_company_logo = new ClickableLogoLabel(root_container);
    lbl_company_logo->setObjectName(u"footerBrandLogo"_s);
    lbl_company_logo->setToolTip(i18n::tr(lang, u"tooltip_brand"_s));
    connect(lbl_company_logo, &ClickableLogoLabel::clicked, this, &TavrinApp::open_about_dialog);
    const QPixmap footer_pix = load_trimmed_logo_pixmap(company_logo_path, 22);
    if (!footer_pix.isNull()) {
        lbl_company_logo->setPixmap(footer_pix);
        footer_layout->addWidget(lbl_company_logo, 0, Qt::AlignVCenter | Qt::AlignRight);
    } else {
        lbl_company_logo->setVisible(false);
    }
    root_layout->addLayout(footer_layout);

    central_layout->addWidget(root_container);
    setCentralWidget(central_widget);
}

void TavrinApp::mousePressEvent(QMouseEvent* event)
{
    // The window has no title bar: the top band drags it.
    if (event->button() == Qt::LeftButton && event->position().y() <= 55) {
        // Keeps where inside the window it was grabbed. With the window at (400, 300) and a press
        // at (500, 320) on the screen, the offset is (100, 20).
        _drag_pos = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QMainWindow::mousePressEvent(event);
}

void TavrinApp::mouseMoveEvent(QMouseEvent* event)
{
    // The comparison is exact: with a second button held down as well, the window stays put until
    // only the left one is pressed.
    if (_drag_pos && event->buttons() == Qt::LeftButton) {
        // Subtracting the offset keeps the grabbed point under the pointer. With offset (100, 20),
        // a pointer at (600, 400) puts the corner at (500, 380).
        move(event->globalPosition().toPoint() - *_drag_pos);
        event->accept();
        return;
    }
    QMainWindow::mouseMoveEvent(event);
}

void TavrinApp::mouseReleaseEvent(QMouseEvent* event)
{
    // The release of any button ends the drag; the next one needs a new press in the top band.
    _drag_pos.reset();
    QMainWindow::mouseReleaseEvent(event);
}

void TavrinApp::toggle_theme()
{
    dark_mode = !dark_mode;
    _apply_theme(dark_mode);
    // The preview's border colour depends on dark_mode, so it has to be set again although the
    // colour itself has not changed.
    _update_ui_values(true);
}

void TavrinApp::toggle_language()
{
    set_language(lang == u"es"_s ? u"en"_s : u"es"_s);
    // Comes after the switch, so the message is already in the new language.
    show_toast(i18n::tr(lang, u"toast_lang_changed"_s));
}

// Sets every translated text again from the current state. Anything but "en" becomes "es"; unlike
// the constructor, it detects nothing. A toast already on display keeps its old wording until it
// disappears.
void TavrinApp::set_language(const QString& new_lang)
{
    lang = new_lang == u"en"_s ? u"en"_s : u"es"_s;
    btn_lang->setText(lang.toUpper());

    btn_lang->setToolTip(i18n::tr(lang, u"tooltip_lang"_s));
    btn_about->setToolTip(i18n::tr(lang, u"tooltip_about"_s));
    btn_theme->setToolTip(i18n::tr(lang, u"tooltip_theme"_s));
    btn_pin->setToolTip(i18n::tr(lang, u"tooltip_pin"_s));
    btn_min->setToolTip(i18n::tr(lang, u"tooltip_minimize"_s));
    btn_close->setToolTip(i18n::tr(lang, u"tooltip_close"_s));
    lbl_company_logo->setToolTip(i18n::tr(lang, u"tooltip_brand"_s));

    // The badge and the freeze button each have two texts; is_frozen picks the one that fits, so a
    // switch while paused does not show the live wording.
    badge_status->setText(i18n::tr(lang, is_frozen ? u"status_paused"_s : u"status_live"_s));
    btn_freeze->setText(i18n::tr(lang, is_frozen ? u"btn_resume"_s : u"btn_freeze"_s));
    btn_palette->setText(i18n::tr(lang, u"btn_palette"_s));
    lbl_hint->setText(i18n::tr(lang, u"footer_hint"_s));

    for (ColorFormatCard* card : {card_hex, card_rgb, card_hsl, card_cmyk})
        card->set_language(lang);
    magnifier->set_language(lang);
    history_widget->set_language(lang);
}

// The object name has to change before the re-polish, which picks the style by it, and show()
// comes last to bring back the window that the new flags have hidden.
void TavrinApp::_set_always_on_top(bool enable)
{
    always_on_top = enable;
    _apply_window_flags();  // hides the window
    btn_pin->setObjectName(enable ? u"btnPinActive"_s : u"btnPinInactive"_s);
    _refresh_styles();
    show();
}

void TavrinApp::closeEvent(QCloseEvent* event)
{
    // The timer stops before the capturer closes, so no tick can reach a closed capturer.
    timer->stop();
    capturer->close();
    QMainWindow::closeEvent(event);
}

void TavrinApp::show_toast(const QString& message)
{
    lbl_toast->setText(message);
    lbl_toast->setVisible(true);
    // Starting a running timer restarts it, so a second toast gets its full 2.5 seconds instead of
    // what was left of the first.
    _toast_timer->start(2500);
}

void TavrinApp::_refresh_styles()
{
    // Style-sheet selectors are matched again only on a re-polish.
    style()->unpolish(this);
    style()->polish(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->style()->unpolish(child);
        child->style()->polish(child);
    }
    // The magnifier and the preview box repaint with every moving tick. They
    // lie on the root frame's flat interior and paint its colour under their
    // rounded corners themselves, so the frame is not repainted beneath them.
    for (QWidget* changing : {static_cast<QWidget*>(magnifier), static_cast<QWidget*>(preview_box)})
        changing->setAttribute(Qt::WA_OpaquePaintEvent);
    // So do the format cards' values, over their cards' flat grounds.
    for (ColorFormatCard* card : {card_hex, card_rgb, card_hsl, card_cmyk})
        card->txt_value->set_paints_card_ground(true);
}

bool TavrinApp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == preview_box && event->type() == QEvent::Resize)
        _pin_preview_labels();
    return QMainWindow::eventFilter(watched, event);
}

// The two labels on the preview box change text with almost every tick. At
// a size of their own the box's layout would place them anew each time, and
// the window's layout after it; pinned to the box's full width they never
// ask it to. The coordinates sit left-aligned as before; the hex code is
// moved into the place the layout would centre it in, in whole pixels.
void TavrinApp::_pin_preview_labels()
{
    const int width = preview_box->layout()->contentsRect().width();
    if (width <= 0)
        return;
    // Their sizes follow the fonts of their own sheets.
    lbl_coords->ensurePolished();
    lbl_hex_preview->ensurePolished();
    lbl_coords->setFixedSize(width, lbl_coords->sizeHint().height());
    lbl_hex_preview->setIndent(0);
    lbl_hex_preview->setFixedSize(width, lbl_hex_preview->sizeHint().height());
    _center_hex_preview();
}

void TavrinApp::_center_hex_preview()
{
    if (lbl_hex_preview->minimumSize() != lbl_hex_preview->maximumSize())
        return;  // not pinned yet: the layout centres it
    // The width the label would ask for (its size hint is bounded by the pin).
    const int text_width =
        lbl_hex_preview->fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, lbl_hex_preview->text()).width();
    lbl_hex_preview->setIndent((lbl_hex_preview->width() - text_width) / 2);
}

void TavrinApp::_apply_theme(bool dark)
{
    btn_theme->setText(dark ? QString::fromUtf8("\xF0\x9F\x8C\x99") : QString::fromUtf8("\xF0\x9F\x8C\x9E"));
    setStyleSheet(dark ? dark_style_sheet() : light_style_sheet());
    _refresh_styles();
}

void TavrinApp::open_about_dialog()
{
    AboutDialog dialog(dark_mode, this, lang, _resolve_asset);
    dialog.exec();
    _take_focus_back();
}

// Where nothing hands the focus back when a modal dialog ends (an X server
// without a window manager), the keys would go to whatever lies under the
// pointer: the window asks for it, so that Space freezes at once.
void TavrinApp::_take_focus_back()
{
    if (isVisible())
        activateWindow();
}
