/*
 * Drives a real TavrinApp over a fake screen and counts how often the surprise dialog opens after
 * given history clicks and recordings. The dialog runs modally, so the test body can't reach it; a
 * 5 ms poll timer in the fixture finds the active one, counts it, runs the test's while_open hook
 * and schedules its rejection. Tests wrap their trigger in surprises_after, which waits beyond the
 * opening delay and returns the running count. The order of FIRST and SECOND decides the outcome,
 * both for clicks and for the two newest history entries.
 */
#include "fake_win32_api.h"
#include "surprise/easter_egg_dialog.h"
#include "tavrin_app_probe.h"
#include "widgets/color_slot.h"
#include "widgets/history_widget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using ::testing::NiceMock;

namespace {

const QString FIRST = u"#3C7A2E"_s;
const QString SECOND = u"#A45BD1"_s;

class SurpriseTriggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fresh_window();
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<EasterEggDialog*>(QApplication::activeModalWidget());
            // Dialogs live on the stack, so a new one may reuse an old address.
            if (!dialog || dialog->property("answered").toBool())
                return;
            dialog->setProperty("answered", true);
            ++opened;
            while_open();
            // Closed from a timer of its own, so that this poll stays free
            // to answer a dialog opened meanwhile.
            QTimer::singleShot(hold_open_ms, dialog, &QDialog::reject);
        });
        poll.start();
    }

    // The assignment destroys the old window and the count goes back to zero, so each row of a
    // table starts afresh. With the capture timer stopped, frames arrive only when a test asks for
    // one.
    void fresh_window()
    {
        window = std::make_unique<TavrinApp>(u"en"_s, screen);
        window->timer->stop();
        opened = 0;
    }

    // Lets the 80 ms delay pass, with room to spare.
    int surprises_after(const std::function<void()>& action)
    {
        action();
        QTest::qWait(250 + hold_open_ms);
        // The count runs on from earlier calls with the same window, so a test that triggers twice
        // expects 1 and then 2.
        return opened;
    }

    void click(const QString& code)
    {
        const int index = window->history_widget->history().indexOf(code);
        // A failed ASSERT leaves only this helper, not the calling test, yet it still keeps a
        // missing code's index of -1 away from color_slots.
        ASSERT_GE(index, 0) << code.toStdString();
        QTest::mouseClick(window->history_widget->color_slots[index], Qt::LeftButton);
    }

    void freeze_on(const QString& code)
    {
        screen->set_screen({0, 0, 1920, 1080}, [rgb = QColor(code)](int, int) {
            return Rgb{rgb.red(), rgb.green(), rgb.blue()};
        });
        // A frozen window ignores capture ticks, so it is resumed first; the second toggle then
        // freezes on the new colour and records it.
        if (window->is_frozen)
            window->toggle_freeze();
        window->update_capture();
        window->toggle_freeze();
    }

    std::shared_ptr<NiceMock<FakeWin32Api>> screen = std::make_shared<NiceMock<FakeWin32Api>>();
    std::unique_ptr<TavrinApp> window;
    QTimer poll;
    int opened = 0;
    std::function<void()> while_open = [] {};
    int hold_open_ms = 0;
};

struct ClickSequence {
    const char* what;
    QStringList steps;  // a code is a history click; "freeze" and "remove" as named
    int surprises;
};

TEST_F(SurpriseTriggerTest, ClickSequences)
{
    const ClickSequence cases[] = {
        {"first then second", {FIRST, SECOND}, 1},
        {"second then first", {SECOND, FIRST}, 0},
        {"another colour between", {FIRST, u"#111111"_s, SECOND}, 0},
        {"a freeze between", {FIRST, u"freeze"_s, SECOND}, 1},
        {"a removal between", {FIRST, u"remove"_s, SECOND}, 0},
        {"first repeated", {FIRST, FIRST, SECOND}, 1},
        {"the pair twice", {FIRST, SECOND, FIRST, SECOND}, 2},
    };
    for (const ClickSequence& c : cases) {
        fresh_window();
        // The newest code goes first, so the history ends up as FIRST, SECOND, #111111, #222222.
        // Filling the widget directly must not count as a trigger: the "second then first" case
        // expects 0.
        for (const QString& code : {u"#222222"_s, u"#111111"_s, SECOND, FIRST})
            window->history_widget->add_color(code);
        const int surprises = surprises_after([&] {
            for (const QString& step : c.steps) {
                if (step == u"freeze"_s) {
                    window->toggle_freeze();
                } else if (step == u"remove"_s) {
                    window->history_widget->remove_color(u"#222222"_s);
                } else {
                    click(step);
                    QTest::qWait(120);  // each click's own delay runs out
                }
            }
        });
        EXPECT_EQ(surprises, c.surprises) << c.what;
        EXPECT_FALSE(TavrinAppProbe::egg_dialog_open(*window)) << c.what;
    }
}

TEST_F(SurpriseTriggerTest, ContextMenuCopyCountsAsAClick)
{
    window->history_widget->add_color(SECOND);
    window->history_widget->add_color(FIRST);
    EXPECT_EQ(surprises_after([&] {
        click(FIRST);
        emit window->history_widget->color_slots[1]->clicked(SECOND);  // the menu's copy entry
    }), 1);
}

TEST_F(SurpriseTriggerTest, RecordingThatLeavesThePairNewest)
{
    window->history_widget->add_color(FIRST);
    EXPECT_EQ(surprises_after([&] { freeze_on(SECOND); }), 1);
    EXPECT_EQ(window->lbl_toast->text(), u"Color #A45BD1 copied to clipboard!"_s);

    // Reordering the pair fires again; the pair already newest does not.
    EXPECT_EQ(surprises_after([&] { TavrinAppProbe::record(*window, FIRST); }), 2);
    EXPECT_EQ(window->history_widget->history().mid(0, 2), (QStringList{FIRST, SECOND}));
    EXPECT_EQ(surprises_after([&] { TavrinAppProbe::record(*window, FIRST); }), 2);
    // The lower-case code matches the stored SECOND and moves it to the front, so the pair is
    // reordered and the count reaches 3.
    EXPECT_EQ(surprises_after([&] { TavrinAppProbe::record(*window, u"#a45bd1"_s); }), 3);
}

TEST_F(SurpriseTriggerTest, RecordingTriggerForgetsTheLastClick)
{
    window->history_widget->add_color(SECOND);
    window->history_widget->add_color(FIRST);
    click(FIRST);
    TavrinAppProbe::record(*window, SECOND);  // pair newest: a surprise, the click forgotten
    EXPECT_FALSE(TavrinAppProbe::egg_last_clicked(*window).has_value());
    // Nothing new is triggered here; the empty action only gives the pending dialog time to open.
    EXPECT_EQ(surprises_after([] {}), 1);
}

TEST_F(SurpriseTriggerTest, TwoTriggersWithinTheDelayOpenOneDialog)
{
    window->history_widget->add_color(SECOND);
    window->history_widget->add_color(FIRST);
    hold_open_ms = 120;  // the second timer fires while the first dialog is open
    EXPECT_EQ(surprises_after([&] {
        click(FIRST);
        click(SECOND);                           // the click trigger
        TavrinAppProbe::record(*window, SECOND);  // the pair newest again: the recording trigger
    }), 1);
}

TEST_F(SurpriseTriggerTest, TriggerWhileOpenOpensNoSecondDialog)
{
    window->history_widget->add_color(SECOND);
    window->history_widget->add_color(FIRST);
    // The hook runs inside the dialog's own event loop, and 150 ms of holding outlasts the 80 ms
    // delay of the trigger it fires.
    while_open = [this] {
        EXPECT_TRUE(TavrinAppProbe::egg_dialog_open(*window));
        TavrinAppProbe::record(*window, FIRST);  // the pair reordered: fires while the first is open
    };
    hold_open_ms = 150;
    EXPECT_EQ(surprises_after([&] { TavrinAppProbe::record(*window, SECOND); }), 1);
    EXPECT_FALSE(TavrinAppProbe::egg_dialog_open(*window));

    while_open = [] {};
    hold_open_ms = 0;
    // The history now starts FIRST, SECOND, so recording SECOND reorders it once more; a total of
    // 2 shows that the block ends with the first dialog.
    EXPECT_EQ(surprises_after([&] { TavrinAppProbe::record(*window, SECOND); }), 2);
}

} // namespace
