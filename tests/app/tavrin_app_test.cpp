/*
 * Checks the main window end to end over a scripted screen: capture ticks, freezing, the colour
 * dialog, history, toasts, dragging, language, theme and the two style sheets. The fixture stops
 * the capture timer, so a test sets the cursor or the pixel function, calls update_capture itself
 * and reads the widgets. To show that a tick skipped work, tests write the marker "untouched" into
 * a card or compare image cache keys, since a needless refresh would change them. The colour
 * dialog blocks its caller, so modal_runs answers it from a timer.
 */
#include "app/main_window_style.h"
#include "capture/pixel_capture.h"
#include "fake_win32_api.h"
#include "surprise/easter_egg_dialog.h"
#include "tavrin_app_probe.h"
#include "test_images.h"
#include "widgets/color_format_card.h"
#include "widgets/color_slot.h"
#include "widgets/color_preview_box.h"
#include "widgets/history_widget.h"
#include "widgets/magnifier_widget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

// A window over a scripted screen whose capture timer is stopped, so that
// each test drives the ticks itself.
class TavrinAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clipboard belongs to the whole application and would carry text from one test into
        // the next.
        QApplication::clipboard()->clear();
        // The lambda looks up the pixel member whenever it is called, so a test can swap the
        // function after set_screen.
        screen->set_screen({0, 0, 1920, 1080}, [this](int x, int y) { return pixel(x, y); });
        window = std::make_unique<TavrinApp>(u"en"_s, screen);
        window->timer->stop();
    }

    void point_at(int x, int y) { screen->set_cursor(x, y); }
    QString card(ColorFormatCard* c) const { return c->txt_value->text(); }
    // A cache key changes when the image is replaced or modified, so equal keys before and after a
    // tick mean that the magnifier was handed nothing new.
    qint64 magnifier_image() const { return window->magnifier->image.cacheKey(); }

    std::function<Rgb(int, int)> pixel = [](int x, int y) { return FakeWin32Api::pattern(x, y); };
    std::shared_ptr<NiceMock<FakeWin32Api>> screen = std::make_shared<NiceMock<FakeWin32Api>>();
    std::unique_ptr<TavrinApp> window;
};

TEST_F(TavrinAppTest, StartsWithWhiteAndTheOriginOnEveryDisplay)
{
    EXPECT_EQ(card(window->card_hex), u"#FFFFFF"_s);
    EXPECT_EQ(card(window->card_rgb), u"rgb(255, 255, 255)"_s);
    EXPECT_EQ(card(window->card_hsl), u"hsl(0, 0%, 100%)"_s);
    EXPECT_EQ(card(window->card_cmyk), u"cmyk(0%, 0%, 0%, 0%)"_s);
    EXPECT_EQ(window->lbl_hex_preview->text(), u"#FFFFFF"_s);
    EXPECT_EQ(window->lbl_coords->text(), u"X: 0  |  Y: 0"_s);
    EXPECT_TRUE(window->lbl_hex_preview->styleSheet().startsWith(u"color: #1A1D24;"_s));
    EXPECT_TRUE(window->lbl_coords->styleSheet().startsWith(u"color: rgba(26, 29, 36, 0.85);"_s));
    EXPECT_EQ(window->windowTitle(), u"Tavrin"_s);
    EXPECT_EQ(window->size(), QSize(445, 695));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // 16 ms gives about 62 ticks a second; a coarse Qt timer could stray by up to 5 %.
    EXPECT_TRUE(window->timer->isSingleShot() == false && window->timer->interval() == 16);
    EXPECT_EQ(window->timer->timerType(), Qt::PreciseTimer);
}

TEST_F(TavrinAppTest, FirstTickOverWhiteDoesNotRebuildTheColour)
{
    pixel = [](int, int) { return Rgb{255, 255, 255}; };
    // The displays already stand at white, so a white centre pixel is no change and the marker
    // must survive, while the coordinates and the magnifier image still come through.
    window->card_hex->set_value(u"untouched"_s);
    point_at(10, 20);
    window->update_capture();
    EXPECT_EQ(card(window->card_hex), u"untouched"_s);
    EXPECT_EQ(window->lbl_coords->text(), u"X: 10  |  Y: 20"_s);
    EXPECT_FALSE(window->magnifier->image.isNull());
}

TEST_F(TavrinAppTest, TickShowsTheCentreColourAndTheCoordinates)
{
    pixel = [](int x, int y) { return x == -1920 && y == 1080 ? Rgb{59, 130, 246} : Rgb{1, 2, 3}; };
    // The screen area now starts at x = -1920, so the pointer rests on its left edge and negative
    // coordinates have to pass through unclamped.
    screen->set_screen({-1920, 0, 3840, 1200}, [this](int x, int y) { return pixel(x, y); });
    point_at(-1920, 1080);
    window->update_capture();
    EXPECT_EQ(window->lbl_coords->text(), u"X: -1920  |  Y: 1080"_s);
    EXPECT_EQ(card(window->card_hex), u"#3B82F6"_s);
    EXPECT_EQ(card(window->card_hsl), u"hsl(217, 91%, 60%)"_s);
    EXPECT_EQ(window->lbl_hex_preview->text(), u"#3B82F6"_s);
    // A dark colour turns the preview labels white.
    EXPECT_TRUE(window->lbl_hex_preview->styleSheet().startsWith(u"color: #FFFFFF;"_s));
    const QImage& image = window->magnifier->image;
    ASSERT_EQ(image.size(), QSize(13, 13));
    // The 13 x 13 frame reaches 6 pixels each way from the pointer, so (6, 6) is the pointer's own
    // pixel. Index (12, 0) is screen x -1914, y 1074, inside the area, and (0, 0) is x -1926,
    // outside it and black.
    EXPECT_EQ(image.pixelColor(6, 6), QColor(59, 130, 246));
    EXPECT_EQ(image.pixelColor(12, 0), QColor(1, 2, 3));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));  // left of every monitor
    EXPECT_EQ(window->magnifier->center_color, QColor(59, 130, 246));
}

// The fake screen, like GDI and X, leaves the fourth byte of each pixel at
// 0; drawn into a surface with alpha, as a composited window is, the
// magnifier must still be opaque and show the screen's colours.
TEST_F(TavrinAppTest, MagnifierIsOpaqueInASurfaceWithAlpha)
{
    point_at(300, 400);
    window->update_capture();

    QImage surface(window->magnifier->size(), QImage::Format_ARGB32_Premultiplied);
    // Starting from full transparency makes a pixel that the magnifier leaves out or draws with
    // alpha 0 show up in the count below.
    surface.fill(Qt::transparent);
    window->magnifier->render(&surface);

    // Inside the border, less the rounded corners, every pixel is opaque.
    const auto in_corner = [](int v) { return v < 9 || v >= 121; };
    int see_through = 0;
    for (int y = 2; y < 128; ++y)
        for (int x = 2; x < 128; ++x)
            if (!(in_corner(x) && in_corner(y)) && qAlpha(surface.pixel(x, y)) != 255)
                ++see_through;
    EXPECT_EQ(see_through, 0);

    // The middle of each block shows its screen pixel.
    for (int row = 0; row < 13; ++row)
        for (int col = 0; col < 13; ++col) {
            // The pointer is at (300, 400), so the frame starts 6 less, at (294, 394). Each pixel
            // is drawn as a 10 x 10 block: column 6 is sampled at x = 65 and must show screen x
            // 300.
            const Rgb c = FakeWin32Api::pattern(294 + col, 394 + row);
            ASSERT_EQ(surface.pixel(10 * col + 5, 10 * row + 5), qRgb(c.r, c.g, c.b)) << row << ", " << col;
        }
}

TEST_F(TavrinAppTest, FrozenWindowIgnoresThePointer)
{
    window->update_capture();
    window->toggle_freeze();
    const QString coords = window->lbl_coords->text();
    const qint64 image = magnifier_image();
    // Set only after the first tick, which needs both calls. From here on a tick must return
    // before it even asks for the cursor.
    EXPECT_CALL(*screen, GetCursorPos(_)).Times(0);
    EXPECT_CALL(*screen, GetDC(_)).Times(0);
    point_at(300, 400);
    window->update_capture();
    EXPECT_EQ(window->lbl_coords->text(), coords);
    EXPECT_EQ(magnifier_image(), image);
}

TEST_F(TavrinAppTest, RestingPointerEndsEachTickAfterTheComparison)
{
    point_at(100, 100);
    window->update_capture();
    const qint64 image = magnifier_image();
    // The first tick stored a frame, and the same pointer over the same pixels yields equal bytes,
    // so the later ticks must touch neither image nor cards.
    window->card_hex->set_value(u"untouched"_s);
    for (int i = 0; i < 3; ++i)
        window->update_capture();
    EXPECT_EQ(magnifier_image(), image);
    EXPECT_EQ(card(window->card_hex), u"untouched"_s);
}

TEST_F(TavrinAppTest, UniformAreaMovesOnlyTheCoordinates)
{
    pixel = [](int, int) { return Rgb{10, 20, 30}; };
    point_at(100, 100);
    window->update_capture();
    const qint64 image = magnifier_image();
    window->card_hex->set_value(u"untouched"_s);
    point_at(150, 160);
    window->update_capture();
    EXPECT_EQ(window->lbl_coords->text(), u"X: 150  |  Y: 160"_s);
    EXPECT_EQ(magnifier_image(), image);
    EXPECT_EQ(card(window->card_hex), u"untouched"_s);
}

TEST_F(TavrinAppTest, ResumingRedrawsAnUnchangedScreen)
{
    point_at(100, 100);
    window->update_capture();
    const qint64 image = magnifier_image();
    window->toggle_freeze();
    window->toggle_freeze();
    // Resuming forgets the stored frame. Without that, the next tick would find the bytes equal
    // and leave the old image in place.
    EXPECT_FALSE(TavrinAppProbe::last_frame_bytes(*window).has_value());
    window->update_capture();
    EXPECT_NE(magnifier_image(), image);
}

TEST_F(TavrinAppTest, SameCentreColourKeepsTheCardsWhileTheMagnifierMoves)
{
    int frame = 0;
    // Only the surroundings follow frame, which is captured by reference: raising it from 0 to 7
    // changes the bytes of the capture but not the centre colour.
    pixel = [&frame](int x, int y) { return x == 100 && y == 100 ? Rgb{200, 10, 10} : Rgb{frame, frame, frame}; };
    point_at(100, 100);
    window->update_capture();
    const qint64 image = magnifier_image();
    window->card_hex->set_value(u"untouched"_s);
    frame = 7;
    window->update_capture();
    EXPECT_NE(magnifier_image(), image);
    EXPECT_EQ(card(window->card_hex), u"untouched"_s);
}

TEST_F(TavrinAppTest, FailingCaptureTurnsTheDisplaysBlackOnce)
{
    point_at(100, 100);
    window->update_capture();
    // BitBlt returns 0 on failure. The good tick before it matters, as the cards then hold a
    // colour that the black has to replace.
    EXPECT_CALL(*screen, BitBlt(_, _, _, _, _, _, _, _, _)).WillRepeatedly(Return(0));
    window->update_capture();
    EXPECT_EQ(card(window->card_hex), u"#000000"_s);
    EXPECT_FALSE(TavrinAppProbe::last_frame_bytes(*window).has_value());
    const QImage& image = window->magnifier->image;
    ASSERT_EQ(image.size(), QSize(13, 13));
    EXPECT_EQ(image.pixelColor(6, 6), QColor(0, 0, 0));

    const qint64 black = magnifier_image();
    window->card_hex->set_value(u"untouched"_s);
    window->update_capture();
    EXPECT_EQ(card(window->card_hex), u"untouched"_s);
    EXPECT_NE(magnifier_image(), black);  // every failing tick hands a new black image

    ::testing::Mock::VerifyAndClearExpectations(screen.get());
    // With the failing expectation cleared, the fake's default action serves BitBlt again, and
    // capture must recover without a freeze or a restart.
    window->update_capture();
    EXPECT_NE(card(window->card_hex), u"untouched"_s);
}

TEST_F(TavrinAppTest, FreezeCopiesRecordsAndToasts)
{
    pixel = [](int, int) { return Rgb{0x12, 0xAB, 0x34}; };
    window->update_capture();
    window->toggle_freeze();
    EXPECT_TRUE(window->is_frozen);
    EXPECT_EQ(QApplication::clipboard()->text(), u"#12AB34"_s);
    EXPECT_EQ(window->lbl_toast->text(), u"Color #12AB34 copied to clipboard!"_s);
    EXPECT_FALSE(window->lbl_toast->isHidden());
    EXPECT_EQ(window->history_widget->history(), QStringList{u"#12AB34"_s});
    EXPECT_EQ(window->badge_status->objectName(), u"statusBadgeFrozen"_s);
    EXPECT_EQ(window->badge_status->text(), u"PAUSED"_s);
    EXPECT_EQ(window->btn_freeze->objectName(), u"btnResume"_s);
    EXPECT_EQ(window->btn_freeze->text(), u"\u25B6 Resume capture (Space)"_s);

    // Emptied first, so that an empty clipboard afterwards proves that resuming copies nothing.
    QApplication::clipboard()->clear();
    window->toggle_freeze();
    EXPECT_FALSE(window->is_frozen);
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    EXPECT_EQ(window->badge_status->objectName(), u"statusBadgeLive"_s);
    EXPECT_EQ(window->btn_freeze->objectName(), u"btnFreeze"_s);
}

TEST_F(TavrinAppTest, SpaceTogglesOncePerPress)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_TRUE(window->is_frozen);
    // The key goes to a child field this time; it must neither be swallowed there nor handled by
    // both the field and the window, which would toggle twice and leave the state as it was.
    QTest::keyClick(window->card_rgb->txt_value, Qt::Key_Space);
    EXPECT_FALSE(window->is_frozen);
    QTest::mouseClick(window->btn_freeze, Qt::LeftButton);
    EXPECT_TRUE(window->is_frozen);
}

// Runs `action`, then lets `wait_ms` pass while every dialog of type D that
// shows up modally is handled by `answer`; returns how many came up.
template <typename D>
int modal_runs(const std::function<void()>& action, const std::function<void(D*)>& answer, int wait_ms = 0)
{
    // The action may sit in a dialog's nested event loop until the dialog closes, so only a timer
    // can act meanwhile. The answer has to close the dialog, or such an action never returns. The
    // property marks a dialog as handled, since the poll can meet the same one again before it is
    // gone.
    int count = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (dialog && !dialog->property("answered").toBool()) {
            dialog->setProperty("answered", true);
            ++count;
            answer(dialog);
        }
    });
    poll.start(5);
    action();
    if (wait_ms > 0)
        QTest::qWait(wait_ms);
    return count;
}

TEST_F(TavrinAppTest, ColourDialogChoiceFreezesCopiesAndRecords)
{
    window->update_capture();
    QString title;
    QColor initial;
    const int runs = modal_runs<QColorDialog>([&] { window->open_color_dialog(); }, [&](QColorDialog* d) {
        title = d->windowTitle();
        initial = d->currentColor();
        EXPECT_EQ(d->parentWidget(), window.get());
        EXPECT_TRUE(d->isModal());
        EXPECT_FALSE(d->testOption(QColorDialog::ShowAlphaChannel));
        d->setCurrentColor(QColor(0x3B, 0x82, 0xF6));
        d->accept();
    });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(title, u"Select color from palette"_s);
    // The pointer rests at (0, 0), so the dialog has to open on that pixel's colour, the one last
    // shown.
    EXPECT_EQ(initial, QColor(QString::fromStdString(ColorModel(FakeWin32Api::pattern(0, 0).r,
        FakeWin32Api::pattern(0, 0).g, FakeWin32Api::pattern(0, 0).b).hex_code())));
    EXPECT_TRUE(window->is_frozen);
    EXPECT_EQ(window->badge_status->objectName(), u"statusBadgeFrozen"_s);
    EXPECT_EQ(QApplication::clipboard()->text(), u"#3B82F6"_s);
    EXPECT_EQ(card(window->card_hex), u"#3B82F6"_s);
    EXPECT_EQ(window->lbl_toast->text(), u"Color #3B82F6 selected and copied!"_s);
    // Only the chosen colour is recorded, not the one frozen on.
    EXPECT_EQ(window->history_widget->history(), QStringList{u"#3B82F6"_s});
}

// WCAG contrast ratio of two opaque colours.
double contrast(const QColor& a, const QColor& b)
{
    // Each channel goes from its sRGB value to linear light before weighting; the weights add up
    // to 1, so white has luminance 1 and black 0.
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments doesn't matter. White on black
    // gives 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast between a widget's text and the ground at its
// left edge, as shown in a picture of its window.
double text_contrast(const QImage& shot, QWidget* widget, QWidget* window)
{
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    // Two pixels in from the left edge at mid-height is taken as bare ground, which holds as long
    // as no text starts there.
    const QColor ground = shot.pixelColor(area.left() + 2, area.center().y());
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, contrast(shot.pixelColor(x, y), ground));
    return best;
}

TEST_F(TavrinAppTest, ColourDialogIsReadableInBothThemes)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        if (window->dark_mode != dark)
            window->toggle_theme();
        std::vector<std::pair<QString, double>> contrasts;
        modal_runs<QColorDialog>([&] { window->open_color_dialog(); }, [&](QColorDialog* d) {
            const QImage shot = d->grab().toImage();
            for (QLabel* label : d->findChildren<QLabel*>())
                if (label->isVisible() && !label->text().trimmed().isEmpty())
                    contrasts.emplace_back(label->text(), text_contrast(shot, label, d));
            for (QPushButton* button : d->findChildren<QPushButton*>())
                if (button->isVisible() && !button->text().isEmpty())
                    contrasts.emplace_back(button->text(), text_contrast(shot, button, d));
            d->reject();
        });
        // Without a minimum count, a dialog in which no text was found would pass unexamined. 4.5
        // is the WCAG AA minimum for normal text.
        ASSERT_GE(contrasts.size(), 4u);
        for (const auto& [text, ratio] : contrasts)
            EXPECT_GE(ratio, 4.5) << text.toStdString();
    }
}

TEST_F(TavrinAppTest, CancelledColourDialogChangesNothing)
{
    const QString hex = card(window->card_hex);
    modal_runs<QColorDialog>([&] { window->open_color_dialog(); }, [](QColorDialog* d) { d->reject(); });
    EXPECT_FALSE(window->is_frozen);
    EXPECT_EQ(card(window->card_hex), hex);
    EXPECT_TRUE(window->history_widget->history().isEmpty());
    EXPECT_TRUE(window->lbl_toast->isHidden());
}

TEST_F(TavrinAppTest, HistoryClickShowsTheColourAndToasts)
{
    window->history_widget->add_color(u"#A45BD1"_s);
    QTest::mouseClick(window->history_widget->color_slots[0], Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), u"#A45BD1"_s);
    EXPECT_EQ(card(window->card_hex), u"#A45BD1"_s);
    EXPECT_EQ(card(window->card_rgb), u"rgb(164, 91, 209)"_s);
    EXPECT_EQ(window->lbl_toast->text(), u"#A45BD1 copied from history!"_s);
    EXPECT_FALSE(window->is_frozen);
}

TEST_F(TavrinAppTest, UnreadableHistoryCodeLeavesTheDisplay)
{
    // X and Y are not hex digits, so the colour can't be parsed; the toast still quotes the code
    // as given while the cards keep white.
    TavrinAppProbe::history_clicked(*window, u"#12XY56"_s);
    EXPECT_EQ(card(window->card_hex), u"#FFFFFF"_s);
    EXPECT_EQ(window->lbl_toast->text(), u"#12XY56 copied from history!"_s);
    // Surplus leading # signs are dropped before parsing, so this reads as #0A0B0C.
    TavrinAppProbe::history_clicked(*window, u"##0A0B0C"_s);
    EXPECT_EQ(card(window->card_hex), u"#0A0B0C"_s);
}

TEST_F(TavrinAppTest, RemovalAndClearingToasts)
{
    window->history_widget->add_color(u"#111111"_s);
    window->history_widget->add_color(u"#222222"_s);
    window->history_widget->remove_color(u"#111111"_s);
    EXPECT_EQ(window->lbl_toast->text(), u"Color #111111 removed from history"_s);
    window->history_widget->add_color(u"#A1B2C3"_s);
    // Matching ignores case, and the toast names the code in upper case, as it was added, not as
    // it was passed in here.
    window->history_widget->remove_color(u"#a1b2c3"_s);
    EXPECT_EQ(window->lbl_toast->text(), u"Color #A1B2C3 removed from history"_s);
    window->history_widget->clear_history();
    EXPECT_EQ(window->lbl_toast->text(), u"Color history cleared"_s);
    window->lbl_toast->setText(u"none"_s);
    window->history_widget->clear_history();  // already empty: nothing to say
    EXPECT_EQ(window->lbl_toast->text(), u"none"_s);
}

TEST_F(TavrinAppTest, CopyingAnyCardRecordsTheHexCode)
{
    // The key part is 1 - 64 / 255, about 75 %, and cyan is (64 - 24) / 64 = 62.5 %, a tie that
    // has to come out as 62. In hex, 24 is 18 and 64 is 40.
    pixel = [](int, int) { return Rgb{24, 64, 64}; };
    window->update_capture();
    QTest::mouseClick(window->card_cmyk->btn_copy, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), u"cmyk(62%, 0%, 0%, 75%)"_s);
    EXPECT_EQ(window->history_widget->history(), QStringList{u"#184040"_s});
    EXPECT_EQ(window->lbl_toast->text(), u"cmyk(62%, 0%, 0%, 75%) copied to clipboard!"_s);
}

TEST_F(TavrinAppTest, SecondToastReplacesTheFirstAndRestartsTheTimer)
{
    QTimer* timer = TavrinAppProbe::toast_timer(*window);
    window->show_toast(u"first"_s);
    EXPECT_TRUE(timer->isActive() && timer->isSingleShot());
    // A second apart, so that the timer's own coarseness (up to 5 %) cannot
    // blur the restart.
    QTest::qWait(1000);
    const int left_of_first = timer->remainingTime();
    window->show_toast(u"second"_s);
    EXPECT_EQ(window->lbl_toast->text(), u"second"_s);
    EXPECT_FALSE(window->lbl_toast->isHidden());
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 2500);
    // About 1500 ms of the first toast's 2500 are left after the wait; a restart puts the timer
    // near 2500 again, well above 1500 + 500. A timer left running would be at or below the first
    // value.
    EXPECT_GT(timer->remainingTime(), left_of_first + 500);
    timer->stop();
    // QTimer's timeout is a private signal and can't be emitted directly, but it can be invoked by
    // name. That runs the hiding slot at once instead of after 2.5 s; the timer is stopped first
    // so that it can't fire by itself as well.
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_TRUE(window->lbl_toast->isHidden());
    EXPECT_EQ(window->lbl_toast->text(), u"second"_s);
}

void press(QWidget* target, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // QTest's mouse helpers take whole-pixel points, and the drag test needs y = 55.5, so the
    // event is built by hand. The global position follows from where the target is now.
    QMouseEvent event(QEvent::MouseButtonPress, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void move(QWidget* target, QPointF pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(QEvent::MouseMove, pos, target->mapToGlobal(pos), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

TEST_F(TavrinAppTest, DragStartsOnlyInTheTopBandWithTheLeftButton)
{
    press(window.get(), {200, 55}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(TavrinAppProbe::drag_pos(*window).has_value());
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, {200, 55});
    EXPECT_FALSE(TavrinAppProbe::drag_pos(*window).has_value());

    // The fraction matters: cutting 55.5 down to 55 before the comparison would start a drag.
    press(window.get(), {200, 55.5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(TavrinAppProbe::drag_pos(*window).has_value());
    press(window.get(), {200, 20}, Qt::RightButton, Qt::RightButton);
    EXPECT_FALSE(TavrinAppProbe::drag_pos(*window).has_value());
    press(window.get(), {200, 20}, Qt::MiddleButton, Qt::MiddleButton);
    EXPECT_FALSE(TavrinAppProbe::drag_pos(*window).has_value());
}

TEST_F(TavrinAppTest, DragMovesWithTheLeftButtonAlone)
{
    window->move(100, 100);
    const QPoint start = window->pos();
    press(window.get(), {200, 20}, Qt::LeftButton, Qt::LeftButton);
    move(window.get(), {230, 60}, Qt::LeftButton);
    EXPECT_EQ(window->pos(), start + QPoint(30, 40));
    // The point is local to the window, which has already moved, so a drag still in force would
    // shift it by a further (60, 40). A second button held down must suspend the movement.
    move(window.get(), {260, 60}, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(window->pos(), start + QPoint(30, 40));
}

TEST_F(TavrinAppTest, LanguageToggleRelabelsEverythingLive)
{
    // Frozen first, so that relabelling has to pick the paused texts and keep the frozen object
    // names.
    window->toggle_freeze();
    window->toggle_language();
    EXPECT_EQ(window->lang, u"es"_s);
    EXPECT_EQ(window->btn_lang->text(), u"ES"_s);
    EXPECT_EQ(window->btn_close->toolTip(), u"Cerrar"_s);
    EXPECT_EQ(window->badge_status->text(), u"PAUSADO"_s);
    EXPECT_EQ(window->badge_status->objectName(), u"statusBadgeFrozen"_s);
    EXPECT_EQ(window->btn_freeze->text(), u"\u25B6 Reanudar captura (Espacio)"_s);
    EXPECT_EQ(window->btn_freeze->objectName(), u"btnResume"_s);
    EXPECT_EQ(window->card_hex->btn_copy->text(), u"Copiar"_s);
    EXPECT_EQ(window->lbl_toast->text(), u"Idioma cambiado a Espa\u00F1ol"_s);

    window->toggle_language();
    EXPECT_EQ(window->lang, u"en"_s);
    EXPECT_EQ(window->lbl_hint->text(), u"Use the Space key to freeze and copy the selected color"_s);
    EXPECT_EQ(window->lbl_toast->text(), u"Language switched to English"_s);

    // The comparison is exact: upper-case EN, an unknown code and a null string all end up as
    // Spanish. The window enters this loop in English, so the first pass shows a real switch.
    for (const QString& other : {u"EN"_s, u"fr"_s, QString()}) {
        window->set_language(other);
        EXPECT_EQ(window->lang, u"es"_s);
        EXPECT_EQ(window->btn_lang->text(), u"ES"_s);
    }
}

TEST_F(TavrinAppTest, ThemeToggleSwitchesSheetAndPreviewBorder)
{
    // The preview box's left edge, mid-height: the outer half of its border
    // over the root frame's ground, which the box paints under its corners.
    const auto border_over = [](const QColor& border, const QColor& ground) {
        // Plain alpha blending. White at alpha 64 over 0x11 (17) gives 64 + 17 * 191 / 255, about
        // 77 in red; black at alpha 38 over 0xF8 (248) gives 248 * 217 / 255, about 211.
        const double a = border.alphaF();
        const auto mix = [a](int top, int below) { return int(std::lround(top * a + below * (1.0 - a))); };
        return QColor(mix(border.red(), ground.red()), mix(border.green(), ground.green()),
                      mix(border.blue(), ground.blue()));
    };
    const auto border = [this] {
        QImage image(window->preview_box->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // With no render flags, neither the window background nor the child labels are drawn, so
        // what lands on the transparent image is the box's own painting; the alpha check below
        // relies on that.
        window->preview_box->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image.pixelColor(0, image.height() / 2);
    };
    // Displays changed behind the window's back show again only through a
    // forced refresh.
    const auto tamper = [this] {
        window->lbl_hex_preview->setText(u"stale"_s);
        window->lbl_coords->setText(u"stale"_s);
        window->card_rgb->set_value(u"stale"_s);
        window->lbl_hex_preview->setStyleSheet(QString());
    };
    const QString light_hex_style = window->lbl_hex_preview->styleSheet();

    tamper();
    window->toggle_theme();
    EXPECT_TRUE(window->dark_mode);
    EXPECT_EQ(window->styleSheet(), dark_style_sheet());
    EXPECT_EQ(window->btn_theme->text(), QString::fromUtf8("\xF0\x9F\x8C\x99"));
    EXPECT_EQ(border().alpha(), 255);
    EXPECT_LE(channel_distance(border(), border_over(QColor(255, 255, 255, 64), QColor(0x11, 0x14, 0x1A))), 1);
    EXPECT_EQ(window->lbl_hex_preview->text(), u"#FFFFFF"_s);
    EXPECT_EQ(window->lbl_coords->text(), u"X: 0  |  Y: 0"_s);
    EXPECT_EQ(card(window->card_rgb), u"rgb(255, 255, 255)"_s);
    // The label colours follow the shown colour, not the theme.
    EXPECT_EQ(window->lbl_hex_preview->styleSheet(), light_hex_style);

    tamper();
    window->toggle_theme();
    EXPECT_EQ(window->styleSheet(), light_style_sheet());
    EXPECT_EQ(window->btn_theme->text(), QString::fromUtf8("\xF0\x9F\x8C\x9E"));
    EXPECT_LE(channel_distance(border(), border_over(QColor(0, 0, 0, 38), QColor(0xF8, 0xFA, 0xFC))), 1);
    EXPECT_EQ(window->lbl_hex_preview->text(), u"#FFFFFF"_s);
    EXPECT_EQ(window->lbl_hex_preview->styleSheet(), light_hex_style);
}

TEST_F(TavrinAppTest, PinTogglesFlagsAndObjectName)
{
    window->show();
    window->btn_pin->click();
    EXPECT_FALSE(window->always_on_top);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->btn_pin->objectName(), u"btnPinInactive"_s);
    // In Qt, changing the window flags hides a shown window, so the toggle has to show it again.
    EXPECT_TRUE(window->isVisible());
    window->btn_pin->click();
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->btn_pin->objectName(), u"btnPinActive"_s);
}

TEST_F(TavrinAppTest, ClosingStopsTheTimerAndReleasesTheCapturer)
{
    window->timer->start();
    window->update_capture();
    // One live context before closing gives the zeros below their meaning: they show a release,
    // not a capturer that never allocated.
    EXPECT_EQ(screen->live_memory_dcs(), 1u);
    window->close();
    EXPECT_FALSE(window->timer->isActive());
    EXPECT_EQ(screen->live_memory_dcs(), 0u);
    EXPECT_EQ(screen->live_bitmaps(), 0u);
}

QStringList selectors(const QString& sheet)
{
    QStringList found;
    // Group 1 takes the text ahead of each brace block, so "QMainWindow { ... }" yields
    // QMainWindow and a comma-separated selector list stays one entry. The result keeps the
    // sheet's order, duplicates included.
    static const QRegularExpression rule(u"([^{}]+)\\{[^}]*\\}"_s);
    for (auto it = rule.globalMatch(sheet); it.hasNext();)
        found << it.next().captured(1).trimmed();
    return found;
}

TEST(MainWindowStyleSheets, RulesInOrder)
{
    const QStringList dark = selectors(dark_style_sheet());
    const QStringList light = selectors(light_style_sheet());
    ASSERT_EQ(dark.size(), 46);
    ASSERT_EQ(light.size(), 47);
    // In Qt style sheets a later rule wins over an equally specific earlier one, so order is part
    // of the behaviour. The light sheet has one extra rule, at index 12; with it removed, the
    // remaining 46 selectors must equal the dark sheet's, position by position.
    EXPECT_EQ(light.indexOf(u"QPushButton#btnPinInactive:hover"_s), 12);
    QStringList light_without = light;
    light_without.removeAt(12);
    EXPECT_EQ(dark, light_without);
    EXPECT_EQ(dark.first(), u"QMainWindow"_s);
    EXPECT_EQ(dark.last(), u"QLabel#footerBrandLogo:hover"_s);
    EXPECT_TRUE(light_style_sheet().contains(
        u"QLabel#toastLabel { font-size: 11px; font-weight: 600; border-radius: 5px; padding: 2px 8px; "
        "background-color: #ECFDF5; color: #065F46; border: 1px solid #A7F3D0; }"_s));
    EXPECT_TRUE(dark_style_sheet().contains(
        u"QLabel#toastLabel { font-size: 11px; font-weight: 600; border-radius: 5px; padding: 2px 8px; "
        "background-color: #065F46; color: #A7F3D0; }"_s));
}

// A card's value paints its card's ground under its text itself: the ground
// beside the text must be the card's, in both themes, hovered or not (the
// light theme's hover rule lightens it).
TEST_F(TavrinAppTest, CardValuesPaintTheirCardsGround)
{
    window->show();
    ColorFormatCard* card = window->card_hex;
    const QRect field = card->txt_value->geometry();
    for (const bool dark : {false, true}) {
        if (window->dark_mode != dark)
            window->toggle_theme();
        // Ending on false checks that the hover ground goes away again and is not left behind in
        // the field.
        for (const bool hovered : {false, true, false}) {
            SCOPED_TRACE(testing::Message() << (dark ? "dark" : "light") << (hovered ? ", hovered" : ""));
            // Set by hand, as the style takes hover from this attribute and the real pointer may
            // be anywhere.
            card->setAttribute(Qt::WA_UnderMouse, hovered);
            const QImage shot = card->grab().toImage();
            // Between the title and the field, and the field's blank right end.
            const QColor ground = shot.pixelColor(field.left() - 4, field.center().y());
            EXPECT_EQ(shot.pixelColor(field.right() - 2, field.center().y()), ground);
            if (!dark) {
                EXPECT_EQ(ground, hovered ? QColor(0xF8, 0xFA, 0xFC) : QColor(0xFF, 0xFF, 0xFF));
            }
        }
    }
}

} // namespace
