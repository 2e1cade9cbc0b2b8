/*
 * Checks the about dialog from the outside: its rows, texts, link markup, window flags, results
 * and painted colours. Each test builds an AssetsFolder, adds the images it wants, and hands the
 * folder's resolver to the dialog, so the images found depend on the test and not on the installed
 * program. Widgets are then looked up by object name, which makes those names part of what the
 * tests fix. The image cases run from a table of files present and parts expected; the other tests
 * mostly use an empty folder, which means a dialog without banner or icon.
 */
#include "app/about_dialog.h"

#include "app/maker_links.h"
#include "app/resource_path.h"
#include "core/i18n.h"

#include <gmock/gmock.h>

#include <QBoxLayout>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <ostream>

namespace {

// The three colours differ so that the centre pixel of a shown icon tells which file it was loaded
// from.
const QColor ICO_COLOUR(200, 0, 200);
const QColor LOGO_512_COLOUR(220, 30, 30);
const QColor PNG_ICON_COLOUR(30, 30, 220);

// An assets folder of the test's own, holding only the images a case asks for.
class AssetsFolder {
public:
    // Draws a filled square inside a transparent border of margin pixels: size 64 with margin 10
    // colours pixels 10 to 53, a 44-pixel square. The assertion at the end leaves only this method
    // when saving fails; the calling test carries on.
    void add(const QString& name, const QColor& colour, int size = 64, int margin = 0)
    {
        QDir(dir.path()).mkpath(QStringLiteral("assets"));
        QImage image(size, size, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so the margin has to be cleared explicitly.
        image.fill(Qt::transparent);
        for (int y = margin; y < size - margin; ++y)
            for (int x = margin; x < size - margin; ++x)
                image.setPixelColor(x, y, colour);
        const QString path = dir.filePath(QStringLiteral("assets/") + name);
        ASSERT_TRUE(image.save(path, name.endsWith(QLatin1String(".ico")) ? "ICO" : "PNG"));
    }

    // The returned function holds its own copy of the path, but the folder is deleted with this
    // object, so the AssetsFolder has to live as long as files are still to be read from it.
    AboutDialog::AssetResolver resolver() const
    {
        const QString base = dir.path();
        return [base](const QString& relative) { return asset_path_under(base, relative); };
    }

private:
    QTemporaryDir dir;
};

QColor centre_colour(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Gives null when no label has that name. The image test relies on this to see that the icon was
// left out; callers that dereference the result expect the label in every case.
QLabel* label(const QDialog& dialog, const char* name)
{
    return dialog.findChild<QLabel*>(QLatin1String(name));
}

// The four flags say which files are written to the folder; the remaining fields say what the
// dialog must make of them.
struct ImageCase {
    const char* name;
    bool ico, logo_512, png_icon, maker_logo;
    bool expect_banner;
    QColor expect_app_icon;     // invalid: no icon label
    QColor expect_window_icon;  // invalid: no window icon
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ImageCase& c, std::ostream* os)
{
    *os << c.name;
}

class AboutImagesTest : public ::testing::TestWithParam<ImageCase> {};

// Builds the dialog over the chosen files and checks three parts separately: the banner row, the
// icon beside the title, and the window icon. A missing part must also change what surrounds it,
// so the first row and the title alignment are checked too.
TEST_P(AboutImagesTest, MissingImagesLeaveTheirPartsOut)
{
    const ImageCase c = GetParam();
    AssetsFolder assets;
    if (c.ico)
        assets.add(QStringLiteral("icon.ico"), ICO_COLOUR, 32);
    if (c.logo_512)
        assets.add(QStringLiteral("logo_512.png"), LOGO_512_COLOUR);
    if (c.png_icon)
        assets.add(QStringLiteral("icon.png"), PNG_ICON_COLOUR);
    // The margin gives this logo a transparent border around its coloured area, unlike the other
    // images here.
    if (c.maker_logo)
        assets.add(QStringLiteral("Orvane-removebg.png"), Qt::darkGreen, 64, 10);

    AboutDialog dialog(false, nullptr, QStringLiteral("en"), assets.resolver());
    auto* layout = qobject_cast<QVBoxLayout*>(dialog.layout());
    ASSERT_NE(layout, nullptr);

    auto* banner = dialog.findChild<QFrame*>(QStringLiteral("aboutBrandBanner"));
    EXPECT_EQ(banner != nullptr, c.expect_banner);
    if (banner) {
        EXPECT_EQ(layout->itemAt(0)->widget(), banner) << "the banner is the first row";
        const QLabel* logo = banner->findChild<QLabel*>();
        ASSERT_NE(logo, nullptr);
        // Measured in device-independent units, so a pixmap of 88 pixels with a pixel ratio of 2
        // still counts as 44 high.
        EXPECT_EQ(logo->pixmap().deviceIndependentSize().height(), 44.0);
    } else {
        EXPECT_NE(layout->itemAt(0)->layout(), nullptr) << "the header row comes first";
    }

    QLabel* icon = label(dialog, "aboutAppIcon");
    EXPECT_EQ(icon != nullptr, c.expect_app_icon.isValid());
    // With an icon the title stands to its right and is left-aligned; without one it is centred in
    // the row.
    const Qt::Alignment title_alignment =
        icon ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment(Qt::AlignCenter);
    if (icon) {
        EXPECT_EQ(centre_colour(icon->pixmap()), c.expect_app_icon);
        EXPECT_EQ(icon->pixmap().deviceIndependentSize().height(), 50.0);
    }
    EXPECT_EQ(label(dialog, "aboutTitle")->alignment(), title_alignment);
    EXPECT_EQ(label(dialog, "aboutVersion")->alignment(), title_alignment);

    if (c.expect_window_icon.isValid()) {
        ASSERT_FALSE(dialog.windowIcon().isNull());
        // A size of 32 matches the side the test ICO was written with. The fallback image is 64
        // wide, but being one flat colour it keeps that colour when scaled down.
        EXPECT_EQ(centre_colour(dialog.windowIcon().pixmap(32)), c.expect_window_icon);
    } else {
        EXPECT_TRUE(dialog.windowIcon().isNull());
    }
}

// A default-constructed QColor is invalid, which the test reads as "no icon expected".
const QColor NONE;

// The rows pin down two fallback chains. The icon in the dialog comes from logo_512.png, then
// icon.png; the window icon comes from icon.ico, then logo_512.png. NoIcoNorLogo512 shows that
// icon.png does not serve as window icon: the dialog icon is blue while the window icon stays
// empty.
INSTANTIATE_TEST_SUITE_P(
    Assets, AboutImagesTest,
    ::testing::Values(
        ImageCase{"AllPresent", true, true, true, true, true, LOGO_512_COLOUR, ICO_COLOUR},
        ImageCase{"NoMakerLogo", true, true, true, false, false, LOGO_512_COLOUR, ICO_COLOUR},
        ImageCase{"NoLogo512", true, false, true, true, true, PNG_ICON_COLOUR, ICO_COLOUR},
        ImageCase{"NoAppIcon", true, false, false, true, true, NONE, ICO_COLOUR},
        ImageCase{"NoIco", false, true, true, true, true, LOGO_512_COLOUR, LOGO_512_COLOUR},
        ImageCase{"NoIcoNorLogo512", false, false, true, true, true, PNG_ICON_COLOUR, NONE},
        ImageCase{"Nothing", false, false, false, false, false, NONE, NONE}),
    [](const auto& info) { return std::string(info.param.name); });

// The folder is empty, so there is no banner and the header layout is row 0. The eight items are
// the header, four text rows, a spacer, the close button and the donation label; adding a row
// shifts the indexes below.
TEST(AboutDialogTest, RowsInOrder)
{
    AssetsFolder assets;
    AboutDialog dialog(false, nullptr, QStringLiteral("es"), assets.resolver());
    EXPECT_EQ(dialog.size(), QSize(405, 600));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.lang(), "es");

    QLayout* layout = dialog.layout();
    ASSERT_EQ(layout->count(), 8);
    EXPECT_NE(layout->itemAt(0)->layout(), nullptr);
    const char* const rows[] = {"aboutDesc", "aboutFeatures", "aboutLicense", "aboutContact"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(layout->itemAt(1 + i)->widget()->objectName(), rows[i]);
    EXPECT_NE(layout->itemAt(5)->spacerItem(), nullptr);
    EXPECT_EQ(layout->itemAt(6)->widget()->objectName(), "aboutBtnClose");
    EXPECT_EQ(layout->itemAt(7)->widget()->objectName(), "aboutDonate");

    EXPECT_EQ(label(dialog, "aboutTitle")->text(), "Tavrin");
    EXPECT_EQ(label(dialog, "aboutDesc")->textFormat(), Qt::AutoText);
    EXPECT_TRUE(label(dialog, "aboutDesc")->wordWrap());
    for (const char* name : {"aboutFeatures", "aboutLicense", "aboutContact", "aboutDonate"})
        EXPECT_EQ(label(dialog, name)->textFormat(), Qt::RichText) << name;
    EXPECT_FALSE(label(dialog, "aboutContact")->wordWrap());
    EXPECT_TRUE(label(dialog, "aboutDonate")->wordWrap());
    EXPECT_TRUE(label(dialog, "aboutContact")->openExternalLinks());
    EXPECT_TRUE(label(dialog, "aboutDonate")->openExternalLinks());
    EXPECT_EQ(dialog.findChild<QPushButton*>()->cursor().shape(), Qt::PointingHandCursor);
}

// The French case covers a language without texts of its own here: the dialog shows the English
// ones, yet lang() still returns "fr" as given.
TEST(AboutDialogTest, SpeaksTheLanguageItWasGiven)
{
    struct Case {
        const char* lang;
        const char* window_title;
        const char* version;
        const char* close;
    };
    const Case cases[] = {
        {"es", "Acerca de Tavrin", "Versión 1.0", "Aceptar"},
        {"en", "About Tavrin", "Version 1.0", "OK"},
        {"fr", "About Tavrin", "Version 1.0", "OK"},
    };
    AssetsFolder assets;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        const QString lang = QString::fromUtf8(c.lang);
        AboutDialog dialog(false, nullptr, lang, assets.resolver());
        EXPECT_EQ(dialog.lang(), lang);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.window_title));
        EXPECT_EQ(label(dialog, "aboutVersion")->text(), QString::fromUtf8(c.version));
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("aboutBtnClose"))->text(),
                  QString::fromUtf8(c.close));
        // These longer texts are compared with the translation table, so rewording them there does
        // not break the test.
        for (const auto& [name, key] : {std::pair{"aboutDesc", "about_desc"},
                                        std::pair{"aboutFeatures", "about_features"},
                                        std::pair{"aboutLicense", "about_license"}})
            EXPECT_EQ(label(dialog, name)->text(), i18n::tr(lang, QLatin1String(key))) << name;
    }
}

// The label texts are compared as whole strings, so any change in the order of attributes, spacing
// or separators fails here. Between the themes only the link and heart colours differ.
TEST(AboutDialogTest, ContactAndDonationLinksInBothThemes)
{
    const QString site = maker_links::site_url();
    const QString email = maker_links::contact_email();
    const QString donation = maker_links::donation_url();
    AssetsFolder assets;
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        const QString link = dark ? "#60A5FA" : "#2563EB";
        const QString heart = dark ? "#FBBF24" : "#D97706";
        AboutDialog dialog(dark, nullptr, QStringLiteral("en"), assets.resolver());

        EXPECT_EQ(label(dialog, "aboutContact")->text(),
                  "Developed by <b>Orvane</b><br>"
                  "<a href=\"" + site + "\" style=\"color: " + link
                      + "; text-decoration: none;\">" + site + "</a>"
                  + QString::fromUtf8("&nbsp;•&nbsp;")
                  + "<a href=\"mailto:" + email + "\" style=\"color: " + link
                      + "; text-decoration: none;\">" + email + "</a>");

        EXPECT_EQ(label(dialog, "aboutDonate")->text(),
                  "<span style=\"color: " + heart + ";\">" + QString::fromUtf8("♥")
                      + "</span> <b>Did you find Tavrin useful?</b><br>"
                      + i18n::tr("en", "about_donate_body") + "<br>"
                      + "<a href=\"" + donation + "\" style=\"color: " + link
                      + "; font-weight: 600; text-decoration: none;\">" + donation + "</a>");
    }

    const QUrl page(donation);
    EXPECT_EQ(page.path(), "/apps/");
    EXPECT_EQ(page.query(), "ref=donar");
    EXPECT_TRUE(QUrl(site).isValid());
    // The dialog puts mailto: in front of the address when it builds the link, so an address that
    // already had it would carry it twice.
    EXPECT_FALSE(email.startsWith(QLatin1String("mailto:")));
}

TEST(AboutDialogTest, NoHelpButtonAndNoPinOfItsOwn)
{
    // Pinned on top so that a dialog taking over its parent's flags would be caught. It is
    // declared before the dialog because locals die in reverse order: the child must go first, or
    // the parent would try to delete an object on the stack.
    QWidget pinned;
    pinned.setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    AssetsFolder assets;
    AboutDialog dialog(false, &pinned, QStringLiteral("es"), assets.resolver());
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog.parentWidget(), &pinned);
}

TEST(AboutDialogTest, CloseButtonAccepts)
{
    AssetsFolder assets;
    AboutDialog dialog(false, nullptr, QStringLiteral("es"), assets.resolver());
    // exec() blocks, so the click is queued beforehand and runs inside the dialog's own event
    // loop.
    QTimer::singleShot(0, &dialog, [&] {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("aboutBtnClose")),
                          Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);

    // A fresh dialog shows that Escape ends with the other result, so callers can tell the two
    // ways of closing apart.
    AboutDialog escaped(false, nullptr, QStringLiteral("es"), assets.resolver());
    QTimer::singleShot(0, &escaped, [&] { QTest::keyClick(&escaped, Qt::Key_Escape); });
    EXPECT_EQ(escaped.exec(), QDialog::Rejected);
}

// Renders the dialog in both themes and samples single pixels, each chosen near a widget's edge to
// avoid its text or logo.
TEST(AboutDialogTest, ThemedSheet)
{
    struct Case {
        bool dark;
        QColor bg, banner, donate;
    };
    const Case cases[] = {
        {false, QColor(0xEE, 0xF4, 0xFF), QColor(0xFF, 0xFF, 0xFF), QColor(0xFF, 0xFB, 0xF0)},
        {true, QColor(0x16, 0x20, 0x33), QColor(0x1E, 0x2B, 0x44), QColor(0x1C, 0x27, 0x3B)},
    };
    AssetsFolder assets;
    // Without this file the dialog has no banner, and the lookup below would give null.
    assets.add(QStringLiteral("Orvane-removebg.png"), Qt::darkGreen, 64, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dark);
        AboutDialog dialog(c.dark, nullptr, QStringLiteral("es"), assets.resolver());
        dialog.show();
        const QImage shot = dialog.grab().toImage();
        EXPECT_EQ(shot.pixelColor(3, 300), c.bg);
        auto* banner = dialog.findChild<QFrame*>(QStringLiteral("aboutBrandBanner"));
        // geometry() is relative to the parent, so it serves as a position in the shot only while
        // the widget is a direct child of the dialog and the shot has a pixel ratio of 1.
        EXPECT_EQ(shot.pixelColor(banner->geometry().topLeft() + QPoint(8, 20)), c.banner);
        QLabel* donate = label(dialog, "aboutDonate");
        EXPECT_EQ(shot.pixelColor(donate->geometry().topLeft() + QPoint(6, 6)), c.donate);
        auto* close = dialog.findChild<QPushButton*>(QStringLiteral("aboutBtnClose"));
        // The button colour is the same in both themes, so it stands outside the table.
        EXPECT_EQ(shot.pixelColor(close->geometry().topLeft() + QPoint(6, close->height() / 2)),
                  QColor(0x25, 0x63, 0xEB));
        EXPECT_LT(close->geometry().bottom(), donate->geometry().top());
    }
}

} // namespace
