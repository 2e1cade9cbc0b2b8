/*
 * Builds the about box in a single constructor pass: texts are translated, images are looked up
 * through the resolver, and the widgets are stacked in one vertical layout. Theme colours take two
 * routes. style_sheet colours frames and labels by object name, while the link and heart colours
 * are written into the HTML that contact_line and donation_box return. The name given to a widget
 * must therefore match its selector in the sheet, and a new colour has to be added on the route
 * that uses it.
 */
#include "app/about_dialog.h"

#include "app/app_version.h"
#include "app/logo_loader.h"
#include "app/maker_links.h"
#include "app/resource_path.h"
#include "core/i18n.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both themes fill this by position and every member has the same type, so swapping two values or
// inserting a field in the middle still compiles and merely shows wrong colours. The first two
// members go into HTML, the rest into the sheet.
struct AboutTheme {
    const char* link_color;
    const char* donate_accent;
    const char* bg;
    const char* card_bg;
    const char* banner_bg;
    const char* border;
    const char* donate_bg;
    const char* donate_border;
    const char* title_color;
    const char* text;
    const char* subtext;
};

// card_bg and banner_bg hold equal values in both themes but feed different selectors, so either
// can change alone.
constexpr AboutTheme DARK{"#60A5FA", "#FBBF24", "#162033", "#1E2B44", "#1E2B44", "#2D4063",
                          "#1C273B", "#4A402A", "#60A5FA", "#F1F5F9", "#CBD5E1"};
constexpr AboutTheme LIGHT{"#2563EB", "#D97706", "#EEF4FF", "#FFFFFF", "#FFFFFF", "#CBDDF9",
                           "#FFFBF0", "#F1D896", "#1D4ED8", "#0F172A", "#475569"};

// The placeholders follow the order of the arg call, not of the struct: %1 is bg, %2 text, %3
// banner_bg, %4 border, up to %9 donate_border. With DARK, %4 puts #2D4063 around the banner, the
// features and the licence. A single arg call fills all nine in one pass; adding a colour means
// extending both the template and that call. The close button's colours are literals, the same in
// both themes.
QString style_sheet(const AboutTheme& c)
{
    const auto l = [](const char* s) { return QLatin1String(s); };
    return QStringLiteral(
               "QDialog { background-color: %1; color: %2; "
               "font-family: 'Segoe UI', system-ui, sans-serif; border-radius: 8px; }\n"
               "QFrame#aboutBrandBanner { background-color: %3; border: 1px solid %4; "
               "border-radius: 10px; }\n"
               "QLabel#aboutTitle { font-size: 22px; font-weight: 800; color: %5; }\n"
               "QLabel#aboutVersion { font-size: 11px; font-weight: 600; color: %6; }\n"
               "QLabel#aboutDesc { font-size: 12px; color: %2; margin-top: 2px; }\n"
               "QLabel#aboutFeatures { font-size: 11px; color: %6; line-height: 1.45; "
               "background-color: %7; border: 1px solid %4; border-radius: 8px; "
               "padding: 12px; }\n"
               "QLabel#aboutLicense { font-size: 10px; color: %6; line-height: 1.4; "
               "background-color: %7; border: 1px solid %4; border-radius: 8px; "
               "padding: 8px 11px; }\n"
               "QLabel#aboutContact { font-size: 11px; color: %6; line-height: 1.5; "
               "margin-top: 2px; }\n"
               "QPushButton#aboutBtnClose { background-color: #2563EB; color: #FFFFFF; "
               "font-size: 12px; font-weight: 600; padding: 9px; border: none; "
               "border-radius: 6px; outline: none; }\n"
               "QPushButton#aboutBtnClose:hover { background-color: #1D4ED8; }\n"
               "QLabel#aboutDonate { font-size: 10px; color: %6; line-height: 1.4; "
               "background-color: %8; border: 1px solid %9; border-radius: 8px; "
               "padding: 9px 12px; margin-top: 2px; }\n")
        .arg(l(c.bg), l(c.text), l(c.banner_bg), l(c.border), l(c.title_color), l(c.subtext),
             l(c.card_bg), l(c.donate_bg), l(c.donate_border));
}

// Each arg call binds to the literal just before it, not to the whole sum, so %1 means the site in
// the first link and the email in the second. %1 occurs twice in each, as target and as visible
// text. The translated text is joined in as markup, so tags in a translation take effect.
QString contact_line(const QString& lang, const QString& link_color)
{
    const QString site = maker_links::site_url();
    const QString email = maker_links::contact_email();
    return i18n::tr(lang, QStringLiteral("about_developed_by")) + QStringLiteral("<br>")
        + QStringLiteral("<a href=\"%1\" style=\"color: %2; text-decoration: none;\">%1</a>")
              .arg(site, link_color)
        + QStringLiteral("&nbsp;\u2022&nbsp;")
        + QStringLiteral("<a href=\"mailto:%1\" style=\"color: %2; text-decoration: none;\">%1</a>")
              .arg(email, link_color);
}

// The accent colours only the heart; the link takes the theme's link colour, as in contact_line.
// The address is both target and visible text.
QString donation_box(const QString& lang, const QString& link_color, const QString& accent)
{
    const QString page = maker_links::donation_url();
    return QStringLiteral("<span style=\"color: %1;\">\u2665</span> ").arg(accent)
        + QStringLiteral("<b>") + i18n::tr(lang, QStringLiteral("about_donate_title"))
        + QStringLiteral("</b>") + QStringLiteral("<br>")
        + i18n::tr(lang, QStringLiteral("about_donate_body")) + QStringLiteral("<br>")
        + QStringLiteral("<a href=\"%1\" style=\"color: %2; font-weight: 600; "
                         "text-decoration: none;\">%1</a>")
              .arg(page, link_color);
}

// The object name is what ties the label to its "QLabel#..." rule in style_sheet; a name without a
// rule gives no error, just an unstyled label. The parent owns the label, so callers never delete
// it.
QLabel* named_label(const QString& text, const char* object_name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(object_name));
    return label;
}

// The first of the candidates that exists, else the last one.
QString first_existing(const QString& preferred, const QString& fallback)
{
    // The fallback is returned unchecked, so a caller must still cope with a path that leads
    // nowhere.
    return QFileInfo::exists(preferred) ? preferred : fallback;
}

} // namespace

// Widgets are created first and mostly placed at the end; the banner is the exception, added at
// once and so on top. Theme and language are read here only, so a later change of either needs a
// new dialog.
AboutDialog::AboutDialog(bool is_dark, QWidget* parent, const QString& lang,
                         const AssetResolver& resolve_asset)
    : QDialog(parent), _lang(lang)
{
    const AssetResolver asset = resolve_asset ? resolve_asset : AssetResolver(resource_path);

    setWindowTitle(i18n::tr(_lang, QStringLiteral("about_window_title")));
    setFixedSize(405, 600);
    // Takes the "?" button out of the title bar and keeps the other window flags.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    const QString icon_path = first_existing(asset(QStringLiteral("assets\\icon.ico")),
                                             asset(QStringLiteral("assets\\logo_512.png")));
    // Tested again because first_existing may hand back a missing fallback; the dialog then sets
    // no icon of its own.
    if (QFileInfo::exists(icon_path))
        setWindowIcon(QIcon(icon_path));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(10);

    // 44 is the height on screen: the loader makes a pixmap 88 pixels high with a device pixel
    // ratio of 2. It is null when there is no usable image, and then no empty frame is shown.
    const QPixmap maker_logo =
        load_trimmed_logo_pixmap(asset(QStringLiteral("assets\\Orvane-removebg.png")), 44);
    if (!maker_logo.isNull()) {
        auto* banner = new QFrame(this);
        banner->setObjectName(QStringLiteral("aboutBrandBanner"));
        auto* banner_layout = new QHBoxLayout(banner);
        banner_layout->setContentsMargins(16, 10, 16, 10);
        auto* logo = new QLabel(banner);
        logo->setAlignment(Qt::AlignCenter);
        logo->setPixmap(maker_logo);
        banner_layout->addWidget(logo);
        layout->addWidget(banner);
    }

    // Prefers the large PNG, whereas the window icon above tries the .ico first. Shown 50 high,
    // from 100 pixels.
    const QPixmap app_icon = load_trimmed_logo_pixmap(
        first_existing(asset(QStringLiteral("assets\\logo_512.png")),
                       asset(QStringLiteral("assets\\icon.png"))),
        50);

    auto* header = new QHBoxLayout();
    header->setContentsMargins(0, 4, 0, 2);
    header->setSpacing(12);
    // This stretch and the one after the title column share the spare width equally, which keeps
    // icon and titles centred as a group.
    header->addStretch();
    if (!app_icon.isNull()) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("aboutAppIcon"));
        icon->setAlignment(Qt::AlignCenter);
        icon->setPixmap(app_icon);
        header->addWidget(icon, 0, Qt::AlignVCenter);
    }
    // Beside the icon the title block reads from the left; alone it is centred.
    const Qt::Alignment title_alignment =
        !app_icon.isNull() ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment(Qt::AlignCenter);
    auto* title = named_label(QStringLiteral("Tavrin"), "aboutTitle", this);
    title->setAlignment(title_alignment);
    auto* version = named_label(
        i18n::tr(_lang, QStringLiteral("about_version"),
                 {{QStringLiteral("version"), QString::fromLatin1(APP_VERSION)}}),
        "aboutVersion", this);
    version->setAlignment(title_alignment);
    auto* title_column = new QVBoxLayout();
    title_column->setContentsMargins(0, 0, 0, 0);
    title_column->setSpacing(1);
    title_column->addWidget(title);
    title_column->addWidget(version);
    header->addLayout(title_column);
    header->addStretch();

    auto* desc = named_label(i18n::tr(_lang, QStringLiteral("about_desc")), "aboutDesc", this);
    desc->setWordWrap(true);
    desc->setAlignment(Qt::AlignCenter);

    auto* features =
        named_label(i18n::tr(_lang, QStringLiteral("about_features")), "aboutFeatures", this);
    // Set outright, because a label left to itself guesses from the text whether it is HTML.
    features->setTextFormat(Qt::RichText);
    features->setWordWrap(true);

    auto* license =
        named_label(i18n::tr(_lang, QStringLiteral("about_license")), "aboutLicense", this);
    license->setTextFormat(Qt::RichText);
    license->setWordWrap(true);

    // The same theme serves the HTML of the links and the sheet set at the end, so the two cannot
    // disagree.
    const AboutTheme& theme = is_dark ? DARK : LIGHT;
    const QString link_color = QLatin1String(theme.link_color);

    auto* contact = named_label(contact_line(_lang, link_color), "aboutContact", this);
    contact->setTextFormat(Qt::RichText);
    // Lets the label hand web and mailto links to the desktop; without it a click would only emit
    // a signal that nothing here handles.
    contact->setOpenExternalLinks(true);
    contact->setAlignment(Qt::AlignCenter);

    auto* close = new QPushButton(i18n::tr(_lang, QStringLiteral("about_btn_close")), this);
    close->setObjectName(QStringLiteral("aboutBtnClose"));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* donate = named_label(
        donation_box(_lang, link_color, QLatin1String(theme.donate_accent)), "aboutDonate", this);
    donate->setTextFormat(Qt::RichText);
    donate->setOpenExternalLinks(true);
    donate->setWordWrap(true);
    donate->setAlignment(Qt::AlignCenter);

    // This order is the order on screen, below the banner if there is one. Adding the header also
    // gives the dialog ownership of that layout, which was created without a parent.
    layout->addLayout(header);
    layout->addWidget(desc);
    layout->addWidget(features);
    layout->addWidget(license);
    layout->addWidget(contact);
    // Takes up the spare height, pushing the close button and the donation box to the bottom of
    // the fixed-size window.
    layout->addStretch();
    layout->addWidget(close);
    layout->addWidget(donate);

    // Set on the dialog, the sheet reaches all its children. It also takes precedence over a sheet
    // inherited from the parent, whose rules still apply where this one is silent.
    setStyleSheet(style_sheet(theme));
}
