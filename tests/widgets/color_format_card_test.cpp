/*
 * Drives a ColorFormatCard through its copy button and checks what follows: the clipboard text,
 * the button's temporary copied look, the callback and the timer that ends the look. The fixture
 * reaches that timer as a child object of the card and can end the look at once, so one test alone
 * lets it fire by itself. Labels are checked in Spanish, which the card starts with, and in
 * English, both at rest and while the copied look is on.
 */
#include "widgets/color_format_card.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QString COPIED_SHEET =
    QStringLiteral("background-color: #10B981 !important; color: #FFFFFF !important; font-weight: bold;");

class ColorFormatCardTest : public ::testing::Test {
protected:
    // The clipboard is shared by the whole application, so each test starts from a known text;
    // finding it unchanged later proves that nothing was copied.
    void SetUp() override { QApplication::clipboard()->setText(QStringLiteral("untouched")); }

    // The card's single-shot reset timer, which runs exactly during the copied look.
    static QTimer* reset_timer(ColorFormatCard& card)
    {
        // Searches direct children only, so timers inside the line edit or the button do not
        // count. Unless exactly one is found the result is null, which the first test asserts
        // against.
        const QList<QTimer*> timers = card.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        return timers.size() == 1 ? timers.front() : nullptr;
    }

    // Ends the copied look the way the timer's expiry does, without waiting for it.
    static void expire(QTimer* timer)
    {
        // A single-shot timer is already inactive when it signals, so it is stopped first. The
        // signal is private to QTimer and cannot be emitted from here, but it can be invoked by
        // name.
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout");
    }

    static void press_copy(ColorFormatCard& card) { QTest::mouseClick(card.btn_copy, Qt::LeftButton); }

    ::testing::MockFunction<void(const QString&)> callback;
};

TEST_F(ColorFormatCardTest, BuildsTitleValueAndButtonRow)
{
    ColorFormatCard card(QStringLiteral("RGB"));
    EXPECT_EQ(card.objectName(), QStringLiteral("formatCard"));
    EXPECT_EQ(card.lbl_title->text(), QStringLiteral("RGB"));
    EXPECT_EQ(card.lbl_title->objectName(), QStringLiteral("cardTitle"));
    EXPECT_EQ(card.txt_value->objectName(), QStringLiteral("cardValue"));
    EXPECT_TRUE(card.txt_value->isReadOnly());
    EXPECT_EQ(card.btn_copy->objectName(), QStringLiteral("btnCopy"));
    EXPECT_EQ(card.btn_copy->text(), QStringLiteral("Copiar"));
    EXPECT_EQ(card.btn_copy->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(card.layout()->contentsMargins(), QMargins(12, 6, 10, 6));
    EXPECT_EQ(card.layout()->spacing(), 10);
    // Title and button keep their widths; the value takes the rest.
    card.resize(300, 40);
    card.show();
    // The layout hands out its final geometry when the window is shown, so positions are read
    // after this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    EXPECT_EQ(card.lbl_title->x(), 12);
    EXPECT_EQ(card.lbl_title->width(), 50);
    EXPECT_EQ(card.txt_value->x(), 12 + 50 + 10);
    EXPECT_EQ(card.btn_copy->width(), 72);
    EXPECT_EQ(card.btn_copy->x(), 300 - 10 - 72);
    // 300 - 10 - 72 - 10 - 72 = 136 px remain for the value.
    EXPECT_EQ(card.txt_value->width(), 300 - 10 - 72 - 10 - (12 + 50 + 10));
    QTimer* timer = reset_timer(card);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_FALSE(timer->isActive());
}

TEST_F(ColorFormatCardTest, EmptyValueCopiesNothing)
{
    // Expectations must be set before the mock is called; here a single call would fail the test.
    EXPECT_CALL(callback, Call).Times(0);
    ColorFormatCard card(QStringLiteral("HEX"), callback.AsStdFunction());

    press_copy(card);

    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));
    EXPECT_EQ(card.btn_copy->text(), QStringLiteral("Copiar"));
    // An empty value must not start the look either: label, style sheet and timer all stay at
    // rest.
    EXPECT_TRUE(card.btn_copy->styleSheet().isEmpty());
    EXPECT_FALSE(reset_timer(card)->isActive());
}

TEST_F(ColorFormatCardTest, CopyWritesClipboardShowsCopiedLookThenCallsBack)
{
    // The expectation is set before the card exists, so the lambda holds this variable by
    // reference and reads it when the callback runs, after it has been filled in.
    ColorFormatCard* card_ptr = nullptr;
    EXPECT_CALL(callback, Call(QStringLiteral("rgb(18, 171, 52)"))).WillOnce([&](const QString&) {
        // By the time the callback runs, the copy and its look are done.
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("rgb(18, 171, 52)"));
        EXPECT_EQ(card_ptr->btn_copy->text(), QStringLiteral("¡Copiado!"));
        EXPECT_TRUE(reset_timer(*card_ptr)->isActive());
    });
    ColorFormatCard card(QStringLiteral("RGB"), callback.AsStdFunction());
    card_ptr = &card;
    card.set_value(QStringLiteral("rgb(18, 171, 52)"));
    EXPECT_EQ(card.get_value(), QStringLiteral("rgb(18, 171, 52)"));

    press_copy(card);

    // The sheet is compared as a whole string, so a change in its spacing or order also fails.
    EXPECT_EQ(card.btn_copy->styleSheet(), COPIED_SHEET);
    QTimer* timer = reset_timer(card);
    EXPECT_EQ(timer->interval(), 1200);

    // A new value during the look leaves the button alone.
    card.set_value(QStringLiteral("rgb(0, 0, 0)"));
    EXPECT_EQ(card.btn_copy->text(), QStringLiteral("¡Copiado!"));

    expire(timer);
    EXPECT_EQ(card.btn_copy->text(), QStringLiteral("Copiar"));
    EXPECT_TRUE(card.btn_copy->styleSheet().isEmpty());
}

TEST_F(ColorFormatCardTest, WorksWithoutCallback)
{
    // An empty std::function throws when called, so a card without a callback has to leave the
    // call out and still finish the copy and its look.
    ColorFormatCard card(QStringLiteral("HEX"));
    card.set_value(QStringLiteral("#12AB34"));
    press_copy(card);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("#12AB34"));
    EXPECT_EQ(card.btn_copy->text(), QStringLiteral("¡Copiado!"));
}

TEST_F(ColorFormatCardTest, SecondCopyProlongsTheCopiedLook)
{
    EXPECT_CALL(callback, Call(QStringLiteral("#12AB34"))).Times(2);
    ColorFormatCard card(QStringLiteral("HEX"), callback.AsStdFunction());
    card.set_value(QStringLiteral("#12AB34"));
    QTimer* timer = reset_timer(card);

    press_copy(card);
    // Lets part of the 1200 ms run off; otherwise a restarted timer could not be told from one
    // that was left running.
    QTest::qWait(200);
    const int left_after_first = timer->remainingTime();
    ASSERT_TRUE(timer->isActive());
    ASSERT_LT(left_after_first, 1200);

    // Overwrites the first copy, so that finding the code again proves the second press wrote it.
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    press_copy(card);

    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("#12AB34"));
    EXPECT_TRUE(timer->isActive());
    // More time left than before the second press means that the timer was started afresh.
    EXPECT_GT(timer->remainingTime(), left_after_first);
    EXPECT_EQ(card.btn_copy->styleSheet(), COPIED_SHEET);
}

TEST_F(ColorFormatCardTest, LanguageSwitchRelabelsTheCurrentLook)
{
    ColorFormatCard card(QStringLiteral("HEX"));
    card.set_value(QStringLiteral("#12AB34"));

    // Idle: the new copy text at once.
    card.set_language(QStringLiteral("en"));
    EXPECT_EQ(card.lang, QStringLiteral("en"));
    EXPECT_EQ(card.btn_copy->text(), QStringLiteral("Copy"));

    card.set_language(QStringLiteral("es"));
    press_copy(card);
    ASSERT_EQ(card.btn_copy->text(), QStringLiteral("¡Copiado!"));

    // During the look: the new copied text, the green sheet and the timer stay.
    card.set_language(QStringLiteral("en"));
    // The relabelling has to know which look is showing: at rest the same call gives "Copy".
    EXPECT_EQ(card.btn_copy->text(), QStringLiteral("Copied!"));
    EXPECT_EQ(card.btn_copy->styleSheet(), COPIED_SHEET);
    EXPECT_TRUE(reset_timer(card)->isActive());
    EXPECT_EQ(card.lbl_title->text(), QStringLiteral("HEX"));
    EXPECT_EQ(card.get_value(), QStringLiteral("#12AB34"));

    // The end of the look speaks the new language.
    expire(reset_timer(card));
    EXPECT_EQ(card.btn_copy->text(), QStringLiteral("Copy"));

    // An unknown language is kept and falls back to English.
    card.set_language(QStringLiteral("fr"));
    EXPECT_EQ(card.lang, QStringLiteral("fr"));
    EXPECT_EQ(card.btn_copy->text(), QStringLiteral("Copy"));
}

TEST_F(ColorFormatCardTest, CopiedLookEndsWhenTheRealTimerFires)
{
    ColorFormatCard card(QStringLiteral("HSL"));
    card.set_value(QStringLiteral("hsl(0, 0%, 0%)"));
    press_copy(card);
    QTimer* timer = reset_timer(card);
    // Shorten the wait; the wiring from timeout to the reset is what counts.
    timer->start(1);
    // qWaitFor runs the event loop, without which the timer could not fire, and gives up after its
    // time limit if the label stays.
    ASSERT_TRUE(QTest::qWaitFor([&] { return card.btn_copy->text() == QStringLiteral("Copiar"); }));
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(card.btn_copy->styleSheet().isEmpty());
}

} // namespace
