// Every image the program reads, missing or damaged in each way a disk can
// leave it: the window and both dialogs still open, with that image's part
// left out, and every widget made for a missing part is still owned.
#include "app/about_dialog.h"
#include "app/logo_loader.h"
#include "app/resource_path.h"
#include "app/tavrin_app.h"
#include "fake_win32_api.h"
#include "surprise/easter_egg_dialog.h"
#include "tavrin_app_probe.h"
#include "widgets/clickable_logo_label.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <ostream>

using namespace Qt::Literals::StringLiterals;
using ::testing::NiceMock;

namespace {

enum class Damage { Missing, Empty, Truncated, NotAnImage };

const char* damage_name(Damage d)
{
    switch (d) {
    case Damage::Missing: return "missing";
    case Damage::Empty: return "empty";
    case Damage::Truncated: return "truncated";
    case Damage::NotAnImage: return "not an image";
    }
    return "?";
}

const QString ICO = u"icon.ico"_s;
const QString PNG_ICON = u"icon.png"_s;
const QString LOGO_512 = u"logo_512.png"_s;
const QString MAKER_LOGO = u"Orvane-removebg.png"_s;

// The program's own images in a folder of the test's own, one of them damaged.
class DamagedAssets {
public:
    DamagedAssets(const QString& damaged, Damage damage)
    {
        QDir(dir.path()).mkpath(u"assets"_s);
        for (const QString& name : {ICO, PNG_ICON, LOGO_512, MAKER_LOGO}) {
            QFile source(QStringLiteral(ASSETS_DIR "/") + name);
            EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << name.toStdString();
            QByteArray bytes = source.readAll();
            if (name == damaged) {
                if (damage == Damage::Missing)
                    continue;
                if (damage == Damage::Empty)
                    bytes.clear();
                if (damage == Damage::Truncated)
                    bytes.truncate(bytes.size() / 2);
                if (damage == Damage::NotAnImage)
                    bytes = "Tavrin keeps its images in this folder.\n";
            }
            QFile file(path(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
    }

    QString path(const QString& name) const { return dir.filePath(u"assets/"_s + name); }

    AssetResolver resolver() const
    {
        const QString base = dir.path();
        return [base](const QString& relative) { return asset_path_under(base, relative); };
    }

private:
    QTemporaryDir dir;
};

struct DamageCase {
    QString file;
    Damage damage;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.file.toStdString() << " " << damage_name(c.damage); }

std::vector<DamageCase> every_damage()
{
    std::vector<DamageCase> cases;
    for (const QString& file : {ICO, PNG_ICON, LOGO_512, MAKER_LOGO})
        for (Damage d : {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::NotAnImage})
            cases.push_back({file, d});
    return cases;
}

bool in_layout(QLayout* layout, const QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && in_layout(item->layout(), widget)))
            return true;
    }
    return false;
}

int logo_labels(const EasterEggDialog& dialog)
{
    int n = 0;
    for (const QLabel* l : dialog.findChildren<QLabel*>())
        n += !l->pixmap().isNull();
    return n;
}

class DamagedImagesTest : public ::testing::TestWithParam<DamageCase> {
protected:
    bool damaged(const QString& name) const { return GetParam().file == name; }
    bool missing(const QString& name) const { return damaged(name) && GetParam().damage == Damage::Missing; }
    bool truncated(const QString& name) const { return damaged(name) && GetParam().damage == Damage::Truncated; }
    bool readable(const QString& name) const { return !damaged(name); }

    DamagedAssets assets{GetParam().file, GetParam().damage};
    std::shared_ptr<NiceMock<FakeWin32Api>> screen = std::make_shared<NiceMock<FakeWin32Api>>();
};

TEST_P(DamagedImagesTest, MainWindowLeavesThePartOut)
{
    auto window = std::make_unique<TavrinApp>(u"en"_s, screen, assets.resolver());
    window->timer->stop();
    window->show();
    window->update_capture();
    EXPECT_FALSE(window->grab().isNull());

    // A window icon is set exactly when its file is there; a damaged one
    // shows what can be read of it: the sizes before a cut, else nothing.
    EXPECT_EQ(window->windowIcon().isNull(), missing(ICO));
    EXPECT_EQ(window->windowIcon().pixmap(16, 16).isNull(), !readable(ICO) && !truncated(ICO));

    // The header logo is placed whenever its file is there, as an empty
    // 24 x 24 box when the file cannot be decoded.
    QLayout* root_layout = window->root_container->layout();
    EXPECT_EQ(in_layout(root_layout, window->lbl_logo), !missing(PNG_ICON));
    EXPECT_EQ(window->lbl_logo->isVisible(), !missing(PNG_ICON));
    if (!missing(PNG_ICON)) {
        EXPECT_EQ(window->lbl_logo->size(), QSize(24, 24));
        EXPECT_EQ(window->lbl_logo->pixmap().isNull(), !readable(PNG_ICON));
    }

    // The footer logo shows only when the loader gives a pixmap.
    EXPECT_EQ(in_layout(root_layout, window->lbl_company_logo), readable(MAKER_LOGO));
    EXPECT_EQ(window->lbl_company_logo->isVisible(), readable(MAKER_LOGO));
    window->set_language(u"es"_s);
    EXPECT_FALSE(window->lbl_company_logo->toolTip().isEmpty());

    // Placed or not, both labels belong to the window and go with it.
    const QPointer<QLabel> header_logo = window->lbl_logo;
    const QPointer<QLabel> footer_logo = window->lbl_company_logo;
    window->close();
    window.reset();
    EXPECT_TRUE(header_logo.isNull());
    EXPECT_TRUE(footer_logo.isNull());
}

TEST_P(DamagedImagesTest, AboutDialogLeavesThePartOut)
{
    // Opened from the window, as the about button does.
    TavrinApp window(u"en"_s, screen, assets.resolver());
    window.timer->stop();
    bool inspected = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        inspected = true;
        EXPECT_FALSE(dialog->grab().isNull());

        // icon.ico when it is there, readable or not; else logo_512.png.
        EXPECT_EQ(dialog->windowIcon().pixmap(16, 16).isNull(),
                  damaged(ICO) && !missing(ICO) && !truncated(ICO));
        EXPECT_EQ(dialog->findChild<QFrame*>(u"aboutBrandBanner"_s) != nullptr, readable(MAKER_LOGO));
        // logo_512.png when it is there, readable or not; else icon.png.
        const bool app_icon = missing(LOGO_512) || readable(LOGO_512);
        EXPECT_EQ(dialog->findChild<QLabel*>(u"aboutAppIcon"_s) != nullptr, app_icon);
        const Qt::Alignment title = app_icon ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment(Qt::AlignCenter);
        EXPECT_EQ(dialog->findChild<QLabel*>(u"aboutTitle"_s)->alignment(), title);
        dialog->accept();
    });
    window.open_about_dialog();
    EXPECT_TRUE(inspected);
}

TEST_P(DamagedImagesTest, SurpriseDialogLeavesTheLogoOut)
{
    TavrinApp window(u"en"_s, screen, assets.resolver());
    window.timer->stop();
    bool inspected = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<EasterEggDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        inspected = true;
        dialog->set_animation_time(2.0);
        EXPECT_FALSE(dialog->grab().isNull());
        EXPECT_EQ(logo_labels(*dialog), readable(MAKER_LOGO) ? 1 : 0);
        dialog->accept();
    });
    TavrinAppProbe::show_easter_egg(window);
    EXPECT_TRUE(inspected);
}

INSTANTIATE_TEST_SUITE_P(EveryImage, DamagedImagesTest, ::testing::ValuesIn(every_damage()),
                         [](const auto& info) {
                             QString name = info.param.file + u"_"_s + QLatin1String(damage_name(info.param.damage));
                             name.replace(QRegularExpression(u"[^A-Za-z0-9]"_s), u"_"_s);
                             return name.toStdString();
                         });

// What the loader gives for each damage, at every height the program uses.
TEST(DamagedLogoFiles, GiveNoLogoAtAnyHeight)
{
    for (Damage d : {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::NotAnImage}) {
        const DamagedAssets assets(MAKER_LOGO, d);
        for (int height : {22, 44, 50})
            EXPECT_TRUE(load_trimmed_logo_pixmap(assets.path(MAKER_LOGO), height).isNull())
                << damage_name(d) << " at " << height;
    }
}

} // namespace
