/*
 * Tests the history panel through the ways a user reaches it: adding codes, pressing slots, the
 * remove and clear buttons, the context menu and a change of language. The panel sits in a
 * recording window, which reveals the mouse and menu events that the slots pass on. Signal spies
 * and the clipboard show which route an action took, and expect_shows compares the stored codes
 * with what the slots display. Codes are listed newest first throughout, in the same order as the
 * slots from left to right.
 */
#include "widgets/color_slot.h"
#include "widgets/history_widget.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace {

// Written in upper case, the form in which the panel stores codes, so they can be compared with
// its output directly.
const QString A = QStringLiteral("#AA0000");
const QString B = QStringLiteral("#00BB00");
const QString C = QStringLiteral("#0000CC");
const QString D = QStringLiteral("#DD00DD");
const QString E = QStringLiteral("#EEEE00");
const QString F = QStringLiteral("#FFFFFF");

// The offscreen platform notes, for every menu, that it cannot raise a
// window or grab the keyboard; nothing in these tests depends on either.
QtMessageHandler default_message_handler = nullptr;

// Drops just the messages with this beginning and passes others to the previous handler, which
// context_menu stores before any menu opens.
void without_offscreen_popup_notes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    default_message_handler(type, context, message);
}

// The style sheet expected on a filled slot's swatch, compared character by character.
QString swatch_sheet(const QString& code)
{
    return QStringLiteral("background-color: ") + code
           + QStringLiteral("; border: 1px solid rgba(0, 0, 0, 0.2); border-radius: 6px;");
}

// Stands for the main window: records what the panel lets through to it.
class ParentRecorder : public QWidget {
public:
    QList<Qt::MouseButton> presses;
    int context_menus = 0;

protected:
    // Qt offers a mouse or menu event that a child ignores to its parent, so an entry here means
    // that neither the slot nor the panel kept it.
    void mousePressEvent(QMouseEvent* event) override { presses.append(event->button()); }
    void contextMenuEvent(QContextMenuEvent*) override { ++context_menus; }
};

class HistoryPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window owns the panel as its child and deletes it. The panel is created before
        // show(), so it becomes visible together with the window; isVisible() would be false for
        // its parts otherwise.
        panel = new ColorHistoryWidget(5, &window);
        window.resize(400, 120);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // A marker text: a test that still finds it knows that nothing was copied.
        QApplication::clipboard()->setText(QStringLiteral("untouched"));
    }

    // Records oldest first, so that `codes` ends up newest first.
    void record(const QStringList& codes)
    {
        // record({A, B}) adds B first and then A, so slot 0 ends up with A. Each code must change
        // the history, since the assertion stops at an add_color that returns false; it leaves
        // this helper only, not the calling test.
        for (auto it = codes.crbegin(); it != codes.crend(); ++it)
            ASSERT_TRUE(panel->add_color(*it));
    }

    ColorSlot* slot(int i) const { return panel->color_slots.at(i); }

    QStringList labels() const
    {
        QStringList result;
        for (ColorSlot* s : panel->color_slots)
            result << s->lbl_hex->text();
        return result;
    }

    // Every slot shows its entry of `codes` or is empty.
    void expect_shows(const QStringList& codes) const
    {
        // Checks the model and the view together. Slots past the end of `codes` must be fully
        // reset, not just relabelled: a leftover tooltip, swatch or remove button fails.
        EXPECT_EQ(panel->history(), codes);
        for (int i = 0; i < panel->color_slots.size(); ++i) {
            SCOPED_TRACE(i);
            ColorSlot* s = slot(i);
            if (i < codes.size()) {
                EXPECT_EQ(s->hex_code, codes[i]);
                EXPECT_EQ(s->lbl_hex->text(), codes[i]);
                EXPECT_EQ(s->color_box->styleSheet(), swatch_sheet(codes[i]));
                EXPECT_EQ(s->toolTip(),
                          QStringLiteral("Clic: copiar %1 | Clic derecho o ×: eliminar").arg(codes[i]));
            } else {
                EXPECT_TRUE(s->hex_code.isEmpty());
                EXPECT_EQ(s->lbl_hex->text(), QStringLiteral("---"));
                EXPECT_TRUE(s->color_box->styleSheet().isEmpty());
                EXPECT_TRUE(s->toolTip().isEmpty());
                EXPECT_FALSE(s->btn_remove->isVisible());
            }
        }
        // isVisible() is true only while the parents are shown too, which SetUp has seen to.
        EXPECT_EQ(panel->btn_clear_all->isVisible(), !codes.isEmpty());
    }

    static void hover(ColorSlot* s)
    {
        // Sends the enter event straight to the slot, so no test depends on where the real pointer
        // is.
        QEnterEvent enter(QPointF(30, 30), QPointF(30, 30), s->mapToGlobal(QPointF(30, 30)));
        QCoreApplication::sendEvent(s, &enter);
    }

    static void unhover(ColorSlot* s)
    {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(s, &leave);
    }

    // The press, release, double-click, release that the toolkit delivers for a double click.
    static void double_click(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(30, 30));
        QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(30, 30));
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(30, 30));
    }

    // Requests the slot's context menu; `in_menu` runs while the menu is open
    // and must close it. Returns whether a menu opened.
    static bool context_menu(ColorSlot* s, const std::function<void(QMenu*)>& in_menu)
    {
        bool opened = false;
        // The menu runs its own event loop inside the sendEvent below, which does not return until
        // the menu closes. The callback is therefore queued beforehand and runs from within that
        // loop. With no popup open the cast gives null and `opened` stays false.
        QTimer::singleShot(0, s, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                opened = true;
                in_menu(menu);
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(30, 30), s->mapToGlobal(QPoint(30, 30)));
        // The filter is in place just while the event is handled; the previous handler is kept
        // both for forwarding and for restoring it afterwards.
        default_message_handler = qInstallMessageHandler(without_offscreen_popup_notes);
        QApplication::sendEvent(s, &event);
        qInstallMessageHandler(default_message_handler);
        // Let the timer run out when no menu held the event loop.
        QCoreApplication::processEvents();
        // The queued lambda refers to the locals of this function, so it must have run before the
        // return.
        return opened;
    }

    static void choose(QMenu* menu, int index)
    {
        // Activates the entry and confirms it by keyboard, with no need for its position on the
        // screen. The index counts the separator: 0 copies, 1 removes, 3 clears.
        menu->setActiveAction(menu->actions().at(index));
        QTest::keyClick(menu, Qt::Key_Return);
    }

    ParentRecorder window;
    ColorHistoryWidget* panel = nullptr;
};

TEST_F(HistoryPanelTest, NewPanelHasEmptySlotsAndHidesTheClearButton)
{
    ASSERT_EQ(panel->color_slots.size(), 5);
    EXPECT_EQ(panel->max_items, 5);
    expect_shows({});
    EXPECT_EQ(panel->header->objectName(), QStringLiteral("historyHeader"));
    EXPECT_EQ(panel->header->text(), QStringLiteral("Historial reciente (últimos 5)"));
    EXPECT_EQ(panel->btn_clear_all->objectName(), QStringLiteral("btnClearHistory"));
    EXPECT_EQ(panel->btn_clear_all->text(), QStringLiteral("Limpiar"));
    EXPECT_EQ(panel->btn_clear_all->toolTip(), QStringLiteral("Vaciar todo el historial"));
    EXPECT_EQ(panel->btn_clear_all->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(panel->slots_layout->spacing(), 8);

    ColorSlot* first = slot(0);
    EXPECT_EQ(first->objectName(), QStringLiteral("colorSlot"));
    EXPECT_EQ(first->size(), QSize(62, 68));
    EXPECT_EQ(first->color_box->objectName(), QStringLiteral("slotColorBox"));
    EXPECT_EQ(first->color_box->height(), 36);
    EXPECT_EQ(first->lbl_hex->objectName(), QStringLiteral("slotHexLabel"));
    EXPECT_EQ(first->btn_remove->objectName(), QStringLiteral("slotRemoveBtn"));
    EXPECT_EQ(first->btn_remove->text(), QStringLiteral("×"));
    // 44 + 16 = 60, so the button ends 2 px before the right edge of the 62 px wide slot and the
    // same distance below its top.
    EXPECT_EQ(first->btn_remove->geometry(), QRect(44, 2, 16, 16));
    EXPECT_EQ(first->btn_remove->toolTip(), QStringLiteral("Eliminar del historial"));
    EXPECT_EQ(first->btn_remove->focusPolicy(), Qt::NoFocus);
    // The slots sit left to right in slot order, 8 px apart.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(slot(i)->x(), slot(i - 1)->x() + 62 + 8);

    // Where the panel's and the slot's margins and spacing put things.
    EXPECT_EQ(panel->header->mapTo(panel, QPoint(0, 0)), QPoint(0, 2));
    EXPECT_EQ(first->mapTo(panel, QPoint(0, 0)), QPoint(0, 2 + panel->header->height() + 6));
    EXPECT_EQ(first->color_box->geometry(), QRect(5, 5, 52, 36));
    // The label gets what the 5 px margins, the 36 px swatch and the 3 px gap leave: 68 - 5 - 5 -
    // 36 - 3 = 19 px in height and 62 - 10 = 52 in width.
    EXPECT_EQ(first->lbl_hex->geometry(), QRect(5, 5 + 36 + 3, 52, 68 - 5 - 5 - 36 - 3));
}

TEST_F(HistoryPanelTest, AddColorKeepsTheBoundedQueueNewestFirst)
{
    struct Case {
        const char* what;
        QStringList before;
        QString added;
        bool changed;
        QStringList after;
    };
    // The queue is bounded at five. Moving D to the front of a full queue first takes it out, so E
    // survives; adding the new code F pushes E off the end.
    const Case cases[] = {
        {"lower case is upper-cased", {}, QStringLiteral("#12ab34"), true, {QStringLiteral("#12AB34")}},
        {"the newest again, in another case", {A, B}, QStringLiteral("#aa0000"), false, {A, B}},
        {"an older entry moves to the front", {A, B, C}, B, true, {B, A, C}},
        {"moving within a full queue drops nothing", {A, B, C, D, E}, D, true, {D, A, B, C, E}},
        {"a sixth code drops the oldest", {A, B, C, D, E}, F, true, {F, A, B, C, D}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty panel. The spies are created after this and after
        // record(), so the preparation does not show up in their counts.
        panel->clear_history();
        record(c.before);
        QSignalSpy removed(panel, &ColorHistoryWidget::color_removed);
        QSignalSpy cleared(panel, &ColorHistoryWidget::history_cleared);
        QSignalSpy selected(panel, &ColorHistoryWidget::color_selected);
        // Shows whether the slots were set again.
        slot(0)->lbl_hex->setText(QStringLiteral("stale"));

        // False means that nothing changed: the code, compared without regard to case, is already
        // the newest. The marker text must then survive, as the slots are not refreshed.
        EXPECT_EQ(panel->add_color(c.added), c.changed);

        EXPECT_EQ(panel->history(), c.after);
        if (c.changed)
            expect_shows(c.after);
        else
            EXPECT_EQ(slot(0)->lbl_hex->text(), QStringLiteral("stale"));
        // Adding a colour is reported by the return value alone; none of the three signals goes
        // with it.
        EXPECT_EQ(removed.count() + cleared.count() + selected.count(), 0);
    }
}

TEST_F(HistoryPanelTest, RemoveColorRefreshesThenSignalsTheUpperCaseCode)
{
    record({QStringLiteral("#12AB34"), B, C});
    // The optional separates "the signal did not come" from "it came while the slots were empty".
    std::optional<QStringList> shown_at_signal;
    // Takes its snapshot inside the signal, because a look at the slots afterwards could not tell
    // whether the refresh came before or after it.
    QObject::connect(panel, &ColorHistoryWidget::color_removed, panel, [&] { shown_at_signal = labels(); });
    QSignalSpy removed(panel, &ColorHistoryWidget::color_removed);

    panel->remove_color(QStringLiteral("#12ab34"));

    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toString(), QStringLiteral("#12AB34"));
    // The codes behind moved left and the last filled slot emptied before the signal.
    EXPECT_EQ(shown_at_signal, (QStringList{B, C, QStringLiteral("---"), QStringLiteral("---"), QStringLiteral("---")}));
    expect_shows({B, C});
}

TEST_F(HistoryPanelTest, RequestsWithNothingToDoAreSilent)
{
    QSignalSpy removed(panel, &ColorHistoryWidget::color_removed);
    QSignalSpy cleared(panel, &ColorHistoryWidget::history_cleared);

    // Three requests without effect: clearing an empty history, removing from an empty one, and
    // removing a code that is not in it.
    panel->clear_history();
    panel->remove_color(A);
    record({A});
    slot(0)->lbl_hex->setText(QStringLiteral("stale"));
    panel->remove_color(B);

    EXPECT_EQ(slot(0)->lbl_hex->text(), QStringLiteral("stale"));
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(cleared.count(), 0);
    EXPECT_EQ(panel->history(), QStringList{A});
}

TEST_F(HistoryPanelTest, ClearButtonShowsExactlyWhileTheHistoryHoldsAColour)
{
    QSignalSpy cleared(panel, &ColorHistoryWidget::history_cleared);
    EXPECT_FALSE(panel->btn_clear_all->isVisible());

    panel->add_color(A);
    EXPECT_TRUE(panel->btn_clear_all->isVisible());
    panel->remove_color(A);
    EXPECT_FALSE(panel->btn_clear_all->isVisible());

    record({A, B});
    std::optional<QStringList> shown_at_signal;
    QObject::connect(panel, &ColorHistoryWidget::history_cleared, panel, [&] { shown_at_signal = labels(); });
    // Uses the real button, so the connection from the click to the clearing is covered too.
    QTest::mouseClick(panel->btn_clear_all, Qt::LeftButton);

    EXPECT_EQ(cleared.count(), 1);
    // Five empty labels at the time of the signal: the slots are refreshed before listeners hear
    // of it.
    EXPECT_EQ(shown_at_signal, QStringList(5, QStringLiteral("---")));
    expect_shows({});
}

TEST_F(HistoryPanelTest, SlotPressesCopyOnlyForALeftPressOnAFilledSlot)
{
    struct Case {
        const char* what;
        int slot;
        Qt::MouseButton button;
        int selections;
    };
    const Case cases[] = {
        {"left on a filled slot", 1, Qt::LeftButton, 1},
        {"right on a filled slot", 1, Qt::RightButton, 0},
        {"middle on a filled slot", 1, Qt::MiddleButton, 0},
        {"left on an empty slot", 3, Qt::LeftButton, 0},
    };
    record({A, B});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QApplication::clipboard()->setText(QStringLiteral("untouched"));
        window.presses.clear();
        std::optional<QString> clipboard_at_signal;
        QSignalSpy selected(panel, &ColorHistoryWidget::color_selected);
        // The copy must come before the signal, so the clipboard is read inside it.
        auto probe = QObject::connect(panel, &ColorHistoryWidget::color_selected, panel,
                             [&] { clipboard_at_signal = QApplication::clipboard()->text(); });

        QTest::mousePress(slot(c.slot), c.button, {}, QPoint(30, 40));

        EXPECT_EQ(selected.count(), c.selections);
        if (c.selections > 0) {
            EXPECT_EQ(selected.at(0).at(0).toString(), B);
            EXPECT_EQ(clipboard_at_signal, B);
        } else {
            EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));
        }
        // In every case the press goes on to the window (which drags from it).
        EXPECT_EQ(window.presses, QList<Qt::MouseButton>{c.button});
        // Completes the press, so that the next case does not begin with a button still held down.
        QTest::mouseRelease(slot(c.slot), c.button, {}, QPoint(30, 40));
        // The lambda refers to a variable of this pass of the loop. Left connected, it would write
        // to a dead object in the next pass.
        QObject::disconnect(probe);
    }
    expect_shows({A, B});
}

TEST_F(HistoryPanelTest, DoubleClickCountsAsTwoPresses)
{
    record({A});
    QSignalSpy selected(panel, &ColorHistoryWidget::color_selected);
    // The clipboard's text would look the same after one copy or two, so the writes themselves are
    // counted.
    QSignalSpy clipboard_writes(QApplication::clipboard(), &QClipboard::dataChanged);

    double_click(slot(0));

    EXPECT_EQ(selected.count(), 2);
    // Qt's default double-click handler passes the event on as a press, so the second click copies
    // and signals again.
    EXPECT_EQ(clipboard_writes.count(), 2);
    EXPECT_EQ(QApplication::clipboard()->text(), A);
}

TEST_F(HistoryPanelTest, HoverShowsTheRemoveButtonOnlyOnAFilledSlot)
{
    record({A});
    hover(slot(0));
    EXPECT_TRUE(slot(0)->btn_remove->isVisible());
    unhover(slot(0));
    EXPECT_FALSE(slot(0)->btn_remove->isVisible());

    // Slot 1 is empty, so the pointer entering it must not bring up the button.
    hover(slot(1));
    EXPECT_FALSE(slot(1)->btn_remove->isVisible());
    // Filling a slot under a resting pointer does not show it either.
    panel->add_color(B);
    // Adding B moved A from slot 0 into slot 1, the one the pointer was said to be over; its
    // button waits for the next enter event.
    EXPECT_EQ(slot(1)->hex_code, A);
    EXPECT_FALSE(slot(1)->btn_remove->isVisible());
}

TEST_F(HistoryPanelTest, RemoveButtonRemovesWithoutCountingAsASlotClick)
{
    record({A, B});
    QSignalSpy selected(panel, &ColorHistoryWidget::color_selected);
    QSignalSpy removed(panel, &ColorHistoryWidget::color_removed);
    window.presses.clear();

    // The button is hidden until the pointer enters the slot, so it has to be brought up before it
    // can be clicked.
    hover(slot(0));
    QTest::mouseClick(slot(0)->btn_remove, Qt::LeftButton);

    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toString(), A);
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));
    // The button keeps the press to itself. If it reached the slot, the code would be copied and
    // the window would record the press as well.
    EXPECT_TRUE(window.presses.isEmpty());
    // The pointer stays: the slot now shows the next code and keeps its button.
    expect_shows({B});
    EXPECT_TRUE(slot(0)->btn_remove->isVisible());

    QTest::mouseClick(slot(0)->btn_remove, Qt::LeftButton);
    EXPECT_EQ(removed.count(), 2);
    expect_shows({});
    // With no further code to move up, the slot is empty and hides its button although no leave
    // event has come.
    EXPECT_FALSE(slot(0)->btn_remove->isVisible());
}

TEST_F(HistoryPanelTest, ContextMenuOffersCopyRemoveAndClear)
{
    record({A, B});
    // Set near the end of the callback, after its assertions, so a callback that left early cannot
    // pass as a checked menu.
    bool checked = false;
    ASSERT_TRUE(context_menu(slot(1), [&](QMenu* menu) {
        EXPECT_EQ(menu->objectName(), QStringLiteral("historyContextMenu"));
        EXPECT_EQ(menu->parentWidget(), slot(1));
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), 4);
        EXPECT_EQ(actions[0]->text(), QStringLiteral("Copiar #00BB00"));
        EXPECT_EQ(actions[1]->text(), QStringLiteral("Eliminar del historial"));
        EXPECT_TRUE(actions[2]->isSeparator());
        EXPECT_EQ(actions[3]->text(), QStringLiteral("Limpiar todo el historial"));
        checked = true;
        // Needed for sendEvent in context_menu to return.
        menu->close();
    }));
    EXPECT_TRUE(checked);
    // The menu is gone with the handler; the request went no further.
    EXPECT_TRUE(slot(1)->findChildren<QMenu*>().isEmpty());
    // The slot accepts the request, so Qt does not offer it to the window.
    EXPECT_EQ(window.context_menus, 0);
}

TEST_F(HistoryPanelTest, ContextMenuChoicesTakeTheirRoutes)
{
    struct Case {
        const char* what;
        // Index of the entry to choose; without a value the menu is dismissed with Escape.
        std::optional<int> entry;
        int selections;
        int removals;
        int clears;
        QStringList after;
    };
    // The menu is opened on slot 1, which holds B, so removal leaves {A} and copying puts B on the
    // clipboard.
    const Case cases[] = {
        {"copy, like a left click", 0, 1, 0, 0, {A, B}},
        {"remove", 1, 0, 1, 0, {A}},
        {"clear everything", 3, 0, 0, 1, {}},
        {"closed without a choice", std::nullopt, 0, 0, 0, {A, B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case may have removed or cleared codes, so the history is rebuilt before
        // the spies start to count.
        panel->clear_history();
        record({A, B});
        QApplication::clipboard()->setText(QStringLiteral("untouched"));
        QSignalSpy selected(panel, &ColorHistoryWidget::color_selected);
        QSignalSpy removed(panel, &ColorHistoryWidget::color_removed);
        QSignalSpy cleared(panel, &ColorHistoryWidget::history_cleared);

        ASSERT_TRUE(context_menu(slot(1), [&](QMenu* menu) {
            if (c.entry)
                choose(menu, *c.entry);
            else
                QTest::keyClick(menu, Qt::Key_Escape);
        }));

        EXPECT_EQ(selected.count(), c.selections);
        EXPECT_EQ(removed.count(), c.removals);
        EXPECT_EQ(cleared.count(), c.clears);
        if (c.selections > 0) {
            EXPECT_EQ(selected.at(0).at(0).toString(), B);
            EXPECT_EQ(QApplication::clipboard()->text(), B);
        } else {
            EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));
        }
        if (c.removals > 0) {
            EXPECT_EQ(removed.at(0).at(0).toString(), B);
        }
        expect_shows(c.after);
    }
}

TEST_F(HistoryPanelTest, EmptySlotOpensNoMenu)
{
    record({A});
    QSignalSpy selected(panel, &ColorHistoryWidget::color_selected);
    // The callback would close a menu that opened by mistake, so the test would fail instead of
    // hanging.
    EXPECT_FALSE(context_menu(slot(2), [](QMenu* menu) { menu->close(); }));
    EXPECT_EQ(selected.count(), 0);
    // An empty slot also keeps the request to itself, although it shows nothing.
    EXPECT_EQ(window.context_menus, 0);
}

TEST_F(HistoryPanelTest, SetLanguageRelabelsEverythingAndKeepsTheColours)
{
    record({A, B});
    panel->set_language(QStringLiteral("en"));

    EXPECT_EQ(panel->lang, QStringLiteral("en"));
    EXPECT_EQ(panel->header->text(), QStringLiteral("Recent history (last 5)"));
    EXPECT_EQ(panel->btn_clear_all->text(), QStringLiteral("Clear"));
    EXPECT_EQ(panel->btn_clear_all->toolTip(), QStringLiteral("Clear all history"));
    EXPECT_EQ(panel->history(), (QStringList{A, B}));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ColorSlot* s = slot(i);
        EXPECT_EQ(s->lang, QStringLiteral("en"));
        EXPECT_EQ(s->btn_remove->toolTip(), QStringLiteral("Remove from history"));
        // Slots 0 and 1 are filled and get the translated tooltip; the empty ones must stay
        // without one rather than receive a text with no code in it.
        if (i < 2) {
            EXPECT_EQ(s->toolTip(), QStringLiteral("Click: copy %1 | Right-click or ×: remove").arg(s->hex_code));
            EXPECT_EQ(s->color_box->styleSheet(), swatch_sheet(s->hex_code));
        } else {
            EXPECT_TRUE(s->toolTip().isEmpty());
            EXPECT_EQ(s->lbl_hex->text(), QStringLiteral("---"));
        }
    }

    // The menu must use the new language too. Index 2 is the separator, so the last entry is at 3.
    ASSERT_TRUE(context_menu(slot(0), [](QMenu* menu) {
        EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Copy #AA0000"));
        EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("Remove from history"));
        EXPECT_EQ(menu->actions().at(3)->text(), QStringLiteral("Clear all history"));
        menu->close();
    }));
}

} // namespace
