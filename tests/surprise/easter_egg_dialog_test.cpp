/*
 * Drives the surprise dialog as a user would and checks its animation, window flags, ways of
 * closing, texts and colours. Helpers reach the parts by object name or type, and the egg widget's
 * timer tells whether the animation runs. set_animation_time freezes the dialog at a chosen
 * second, which makes opacity and pixels repeatable without waiting. Most checks read properties
 * of a dialog that is never shown, so tests that compare positions activate the layouts first; the
 * theme test samples a grabbed image instead.
 */
#include "surprise/easter_egg_dialog.h"

#include "app/maker_links.h"
#include "surprise/egg_animation_widget.h"

#include <gmock/gmock.h>

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>

namespace {

double card_opacity(const EasterEggDialog& dialog)
{
    // Without an opacity effect the result is -1.0, a value no real opacity has, so a missing
    // effect cannot pass for a hidden card.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(dialog.message_card()->graphicsEffect());
    return effect ? effect->opacity() : -1.0;
}

QTimer* canvas_timer(const EasterEggDialog& dialog)
{
    // Finds the first timer below the egg widget, or null when there is none. Its isActive() is
    // what these tests take as "the animation is running".
    return dialog.egg_widget()->findChild<QTimer*>();
}

QLabel* label(const EasterEggDialog& dialog, const char* name)
{
    // Null when no label has this object name, so renaming one in the dialog breaks the tests that
    // look it up.
    return dialog.findChild<QLabel*>(QLatin1String(name));
}

QPushButton* button(const EasterEggDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}

TEST(EasterEggDialogTest, BuiltWithTheAnimationRunningAndTheCardHidden)
{
    EasterEggDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(415, 505));
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(card_opacity(dialog), 0.0);
    ASSERT_NE(canvas_timer(dialog), nullptr);
    EXPECT_TRUE(canvas_timer(dialog)->isActive());
    EXPECT_EQ(dialog.lang(), "es");
    EXPECT_EQ(dialog.message_card()->objectName(), "eggMessageCard");

    // The dialog is never shown here, so the layout has to be activated by hand before sizes and
    // positions mean anything.
    dialog.layout()->activate();
    EXPECT_EQ(dialog.egg_widget()->size(), QSize(367, 175));
    EXPECT_LT(dialog.egg_widget()->y(), dialog.message_card()->y());
}

TEST(EasterEggDialogTest, CardFadesInWhileTheLidOpens)
{
    struct Case {
        double seconds;
        double opacity;
    };
    // The opacity rises in a straight line from 0 at 0.85 s to 1 at 1.4 s and is clamped outside
    // that span. At 1.125 s it is (1.125 - 0.85) / 0.55, one half. The comparison is exact, so the
    // odd last digits are the rounding of double arithmetic and change if the formula is
    // rearranged.
    const Case cases[] = {
        {-0.5, 0.0}, {0.0, 0.0}, {0.85, 0.0}, {0.86, 0.018181818181818202},
        {1.125, 0.5000000000000001}, {1.4, 1.0}, {4.2, 1.0},
    };
    EasterEggDialog dialog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        dialog.set_animation_time(c.seconds);
        EXPECT_EQ(card_opacity(dialog), c.opacity);
    }
}

TEST(EasterEggDialogTest, HoldingOneMomentStopsTheCanvasThere)
{
    EasterEggDialog dialog;
    dialog.set_animation_time(1.125);
    // Setting a time also stops the timer; a running one would move the animation on from the
    // requested moment.
    EXPECT_FALSE(canvas_timer(dialog)->isActive());
    EXPECT_EQ(dialog.egg_widget()->elapsed(), 1.125);
    EXPECT_EQ(card_opacity(dialog), 0.5000000000000001);
}

TEST(EasterEggDialogTest, ReplayHidesTheCardAndPlaysAgain)
{
    // Both moments lie after 1.4 s, where the card is fully opaque, so its return to 0 can be
    // seen.
    for (double stopped_at : {3.0, 4.2}) {
        SCOPED_TRACE(stopped_at);
        EasterEggDialog dialog;
        dialog.set_animation_time(stopped_at);
        ASSERT_EQ(card_opacity(dialog), 1.0);

        // The spy must be attached before the click, or the signal that reports the restart would
        // be missed.
        QSignalSpy progress(dialog.egg_widget(), &EggAnimationWidget::progress_changed);
        QTest::mouseClick(button(dialog, "eggBtnReplay"), Qt::LeftButton);
        EXPECT_EQ(card_opacity(dialog), 0.0);
        EXPECT_EQ(dialog.egg_widget()->elapsed(), 0.0);
        // At least one signal is required because first() needs an element; how many follow is
        // left open. The first must carry 0, the start of the animation.
        ASSERT_GE(progress.count(), 1);
        EXPECT_EQ(progress.first().at(0).toDouble(), 0.0);
        EXPECT_TRUE(canvas_timer(dialog)->isActive());
    }
}

struct FlagCase {
    const char* name;
    bool has_parent;
    bool parent_on_top;
    // True only where the parent exists and is itself on top: the dialog takes over the pinning
    // and does not add it unasked.
    bool expect_on_top;
};

// GoogleTest finds this by argument type and prints the case name in place of the raw bytes of the
// struct.
void PrintTo(const FlagCase& c, std::ostream* os)
{
    *os << c.name;
}

class EasterEggFlagsTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(EasterEggFlagsTest, StaysOnTopOnlyAboveAPinnedParent)
{
    const FlagCase c = GetParam();
    // Declared before the dialog and so destroyed after it. In the other order the parent would
    // delete its child, which lives on the stack.
    std::unique_ptr<QWidget> parent;
    if (c.has_parent) {
        parent = std::make_unique<QWidget>();
        Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
        if (c.parent_on_top)
            flags |= Qt::WindowStaysOnTopHint;
        // The parent's flags are complete before the dialog is built, so its constructor can
        // already read them.
        parent->setWindowFlags(flags);
    }
    EasterEggDialog dialog(false, QPixmap(), parent.get());
    EXPECT_EQ(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.expect_on_top);
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(dialog.parentWidget(), parent.get());
}

// The last argument turns each case name into part of the test name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Parents, EasterEggFlagsTest,
                         ::testing::Values(FlagCase{"NoParent", false, false, false},
                                           FlagCase{"PinnedParent", true, true, true},
                                           FlagCase{"UnpinnedParent", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Ending {
    const char* name;
    // Performs one way of leaving the dialog, called while exec() is running.
    std::function<void(EasterEggDialog&)> act;
    // What exec() must return: Accepted for the close button, Rejected for Escape and for closing
    // the window.
    int result;
};

void PrintTo(const Ending& e, std::ostream* os)
{
    *os << e.name;
}

class EasterEggEndingTest : public ::testing::TestWithParam<Ending> {};

TEST_P(EasterEggEndingTest, EveryWayOutStopsTheCanvas)
{
    const Ending& ending = GetParam();
    EasterEggDialog dialog;
    ASSERT_TRUE(canvas_timer(dialog)->isActive());
    // exec() blocks until the dialog ends, so the action is queued first and runs once the
    // dialog's event loop turns. With the dialog as context, the call is dropped if the dialog is
    // gone by then.
    QTimer::singleShot(0, &dialog, [&] { ending.act(dialog); });
    EXPECT_EQ(dialog.exec(), ending.result);
    EXPECT_FALSE(canvas_timer(dialog)->isActive());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EasterEggEndingTest,
    ::testing::Values(
        Ending{"CloseButton",
               [](EasterEggDialog& d) {
                   QTest::mouseClick(button(d, "eggBtnClose"), Qt::LeftButton);
               },
               QDialog::Accepted},
        Ending{"Escape", [](EasterEggDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
               QDialog::Rejected},
        Ending{"WindowClose", [](EasterEggDialog& d) { d.close(); }, QDialog::Rejected}),
    [](const auto& info) { return std::string(info.param.name); });

// Labels in the card's link row that show a picture.
int logo_labels(const EasterEggDialog& dialog)
{
    int count = 0;
    for (QLabel* l : dialog.message_card()->findChildren<QLabel*>())
        if (!l->pixmap().isNull())
            ++count;
    return count;
}

TEST(EasterEggDialogTest, LogoStandsLeftOfTheLinkOnlyWhenGiven)
{
    EXPECT_EQ(logo_labels(EasterEggDialog(false)), 0);
    // A null pixmap, the usual "no logo" value, must leave no empty picture label behind.
    EXPECT_EQ(logo_labels(EasterEggDialog(false, QPixmap())), 0);

    QPixmap logo(60, 22);
    logo.fill(Qt::red);
    EasterEggDialog dialog(false, logo);
    // Exactly one label with a picture also guarantees that logo_label is set by the loop below,
    // so it can be used without a null check.
    ASSERT_EQ(logo_labels(dialog), 1);
    // The outer layout goes first because it gives the card its size; the card's own layout then
    // places the labels inside that size.
    dialog.layout()->activate();
    dialog.message_card()->layout()->activate();
    QLabel* logo_label = nullptr;
    QLabel* link = nullptr;
    for (QLabel* l : dialog.message_card()->findChildren<QLabel*>()) {
        if (!l->pixmap().isNull())
            logo_label = l;
        else if (l->text().startsWith(QLatin1String("<a ")))
            link = l;
    }
    ASSERT_NE(link, nullptr);
    EXPECT_LT(logo_label->geometry().right(), link->geometry().left());
    EXPECT_EQ(logo_label->styleSheet(), "background: transparent;");
    EXPECT_TRUE(logo_label->objectName().isEmpty());
}

QLabel* link_label(const EasterEggDialog& dialog)
{
    // Recognises the link by its markup, as it is looked up without an object name. Returns null
    // when no label starts with an anchor, so callers assert before using it.
    for (QLabel* l : dialog.message_card()->findChildren<QLabel*>())
        if (l->text().startsWith(QLatin1String("<a ")))
            return l;
    return nullptr;
}

TEST(EasterEggDialogTest, LinksTheMakersSiteByItsHostName)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        EasterEggDialog dialog(dark);
        QLabel* link = link_label(dialog);
        ASSERT_NE(link, nullptr);
        // The whole markup is compared, including the inline colour, which is the lighter blue in
        // the dark theme. The address goes into href, while only the host name is shown.
        EXPECT_EQ(link->text(),
                  QStringLiteral("<a href=\"%1\" style=\"color: %2; text-decoration: none; "
                                 "font-weight: 600;\">%3</a>")
                      .arg(maker_links::site_url(), dark ? "#60A5FA" : "#2563EB",
                           maker_links::site_host()));
        // With this set the label opens the address itself, and no linkActivated handler is
        // needed.
        EXPECT_TRUE(link->openExternalLinks());
        EXPECT_EQ(link->textFormat(), Qt::RichText);
    }
    // A slash would mean that a scheme or a path had slipped into the visible name.
    EXPECT_FALSE(maker_links::site_host().contains('/'));
    EXPECT_FALSE(maker_links::site_host().isEmpty());
}

TEST(EasterEggDialogTest, SpeaksTheLanguageItWasGiven)
{
    struct Case {
        const char* lang;
        const char* window_title;
        const char* title;
        const char* replay;
        const char* close;
    };
    const Case cases[] = {
        {"es", "¡Sorpresa en Tavrin!", "¡Encontraste una sorpresa!", "Abrir de nuevo", "¡Genial!"},
        {"en", "Surprise in Tavrin!", "You found a surprise!", "Open again", "Awesome!"},
        {"fr", "Surprise in Tavrin!", "You found a surprise!", "Open again", "Awesome!"},
    };
    // For "fr" the texts fall back to English, yet lang() still reports "fr": the dialog keeps the
    // code it was given and does not replace it with the one used.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        EasterEggDialog dialog(false, QPixmap(), nullptr, QString::fromUtf8(c.lang));
        EXPECT_EQ(dialog.lang(), QString::fromUtf8(c.lang));
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.window_title));
        EXPECT_EQ(label(dialog, "eggTitle")->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(button(dialog, "eggBtnReplay")->text(), QString::fromUtf8(c.replay));
        EXPECT_EQ(button(dialog, "eggBtnClose")->text(), QString::fromUtf8(c.close));
    }

    EasterEggDialog english(false, QPixmap(), nullptr, "en");
    EXPECT_EQ(label(english, "eggSubtitle")->text(),
              "You discovered a secret combination hidden in Tavrin!");
    EXPECT_THAT(label(english, "eggBody")->text().toStdString(),
                ::testing::HasSubstr("<b>Orvane</b>"));
}

TEST(EasterEggDialogTest, CardLabelsRenderTheirMarkup)
{
    EasterEggDialog dialog;
    QLabel* title = label(dialog, "eggTitle");
    // The title leaves the format to Qt's detection and stays on one line, while the two longer
    // texts are fixed as rich text and wrap.
    EXPECT_EQ(title->textFormat(), Qt::AutoText);
    EXPECT_FALSE(title->wordWrap());
    EXPECT_EQ(title->alignment(), Qt::AlignCenter);
    for (const char* name : {"eggSubtitle", "eggBody"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(label(dialog, name)->textFormat(), Qt::RichText);
        EXPECT_TRUE(label(dialog, name)->wordWrap());
        EXPECT_EQ(label(dialog, name)->alignment(), Qt::AlignCenter);
    }
    for (const char* name : {"eggBtnReplay", "eggBtnClose"})
        EXPECT_EQ(button(dialog, name)->cursor().shape(), Qt::PointingHandCursor);
}

// Expected colours of one theme. The blue of the close button is missing because it is the same in
// both.
struct ThemeCase {
    bool dark;
    QColor bg;
    QColor card;
    QColor border;
    QColor title;
    QColor text;
    QColor body;
    QColor link;
    QColor replay_bg;
    QColor replay_border;
};

// Whether some pixel of the widget's area in the shot has this colour, as the
// core of a glyph does.
bool shows(const QImage& shot, const QWidget* widget, const QWidget* top, const QColor& colour)
{
    // mapTo turns the widget's corner into coordinates of the grabbed window. They serve directly
    // as image pixels, which holds at a device pixel ratio of 1. QRect's bottom and right are the
    // last row and column inside, hence the <= in both loops.
    const QRect area(widget->mapTo(top, QPoint(0, 0)), widget->size());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Allows a difference of 2 per channel, so 0x25 accepts 0x23 to 0x27. Blended edge
            // pixels fall outside that; one solid pixel within a stroke is enough.
            if (std::abs(c.red() - colour.red()) <= 2 && std::abs(c.green() - colour.green()) <= 2 &&
                std::abs(c.blue() - colour.blue()) <= 2)
                return true;
        }
    return false;
}

TEST(EasterEggDialogTest, ThemedSheet)
{
    const ThemeCase cases[] = {
        {false, QColor(0xFF, 0xFB, 0xF0), QColor(0xFF, 0xFF, 0xFF), QColor(0xFD, 0xE6, 0x8A), QColor(0xD9, 0x77, 0x06),
         QColor(0x0F, 0x17, 0x2A), QColor(0x47, 0x55, 0x69), QColor(0x25, 0x63, 0xEB), QColor(0xFF, 0xFF, 0xFF),
         QColor(0xFC, 0xD3, 0x4D)},
        {true, QColor(0x15, 0x1B, 0x2E), QColor(0x1E, 0x29, 0x42), QColor(0x33, 0x41, 0x55), QColor(0xFB, 0xBF, 0x24),
         QColor(0xF8, 0xFA, 0xFC), QColor(0xCB, 0xD5, 0xE1), QColor(0x60, 0xA5, 0xFA), QColor(0x1E, 0x29, 0x42),
         QColor(0x47, 0x55, 0x69)},
    };
    for (const ThemeCase& c : cases) {
        SCOPED_TRACE(c.dark);
        EasterEggDialog dialog(c.dark);
        // At 4.2 s the card is fully opaque. During the fade its colours would be mixed with the
        // background and match nothing in the table.
        dialog.set_animation_time(4.2);
        dialog.show();
        const QImage shot = dialog.grab().toImage();
        EXPECT_EQ(shot.pixelColor(3, 300), c.bg);
        // Six pixels in and thirty down avoids the card's border and rounded corner, so the plain
        // fill is sampled.
        const QPoint in_card = dialog.message_card()->geometry().topLeft() + QPoint(6, 30);
        EXPECT_EQ(shot.pixelColor(in_card), c.card);
        QPushButton* close = button(dialog, "eggBtnClose");
        // Half the height but only six pixels from the left edge: inside the fill and clear of the
        // centred caption.
        const QPoint in_close = close->mapTo(&dialog, QPoint(6, close->height() / 2));
        EXPECT_EQ(shot.pixelColor(in_close), QColor(0x25, 0x63, 0xEB));
        EXPECT_GT(close->width(), button(dialog, "eggBtnReplay")->width());

        const QRect card = dialog.message_card()->geometry();
        // The top row of the card is its border; 40 pixels in, it is past the rounded corner.
        EXPECT_EQ(shot.pixelColor(card.left() + 40, card.top()), c.border);
        QPushButton* replay = button(dialog, "eggBtnReplay");
        EXPECT_EQ(shot.pixelColor(replay->mapTo(&dialog, QPoint(6, replay->height() / 2))), c.replay_bg);
        // Row 0 at half the width hits the button's top border on its straight part.
        EXPECT_EQ(shot.pixelColor(replay->mapTo(&dialog, QPoint(replay->width() / 2, 0))), c.replay_border);
        EXPECT_TRUE(shows(shot, label(dialog, "eggTitle"), &dialog, c.title));
        EXPECT_TRUE(shows(shot, label(dialog, "eggSubtitle"), &dialog, c.text));
        EXPECT_TRUE(shows(shot, label(dialog, "eggBody"), &dialog, c.body));
        // The replay caption shares the subtitle's colour, so both are checked against c.text.
        EXPECT_TRUE(shows(shot, replay, &dialog, c.text));
        const auto links = dialog.message_card()->findChildren<QLabel*>();
        const auto link = std::find_if(links.begin(), links.end(),
                                       [](QLabel* l) { return l->text().startsWith(QStringLiteral("<a ")); });
        // Must come before the iterator is dereferenced, as end() points to no label.
        ASSERT_NE(link, links.end());
        EXPECT_TRUE(shows(shot, *link, &dialog, c.link));
    }
}

} // namespace
