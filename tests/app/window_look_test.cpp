// The window's look, pixel for pixel, in a walk through its states on a
// virtual X server: each state's window contents (alpha included, so the
// transparent margin and the rounded corners count) against a committed
// reference under tests/app/look/. The walk goes tick by tick, so what is
// compared is what the window's partial repaints leave, as on a desktop.
//
// To regenerate the references from a build whose look is the wanted one:
//   TAVRIN_WRITE_LOOK=tests/app/look scripts/with-xvfb.sh -- env QT_QPA_PLATFORM=xcb build/tests/app/window_look_test
#include "fake_win32_api.h"
#include "tavrin_app_probe.h"
#include "widgets/color_slot.h"
#include "widgets/history_widget.h"
#include "widgets/magnifier_widget.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using ::testing::NiceMock;

namespace {

// Light colours left of x = 1000, dark ones right of it; every pixel of a
// 13 x 13 square differs from its neighbours.
Rgb screen_pixel(int x, int y)
{
    const int base = x < 1000 ? 190 : 12;
    return {base + (x * 7) % 60, base + (y * 11) % 60, base + ((x + y) * 5) % 60};
}

constexpr int LIGHT_X = 400, DARK_X = 1400, POINTER_Y = 300;

struct Step {
    const char* name;
    std::function<void(TavrinApp&, FakeWin32Api&)> act;
};

void tick_at(TavrinApp& w, FakeWin32Api& screen, int x, int y)
{
    screen.set_cursor(x, y);
    w.update_capture();
}

void hover_slot(TavrinApp& w, int index)
{
    ColorSlot* slot = w.history_widget->color_slots.at(index);
    QCursor::setPos(slot->mapToGlobal(slot->rect().center()));
    QTRY_VERIFY(slot->underMouse());
}

void hover_nothing() { QCursor::setPos(1200, 1000); }

// One window walked through the states in order; toasts are kept on screen
// so that each grab sees them as the steps left them.
const std::vector<Step> STEPS = {
    {"es-light-no-signal", [](TavrinApp&, FakeWin32Api&) {}},
    {"es-light-live-light", [](TavrinApp& w, FakeWin32Api& s) { tick_at(w, s, LIGHT_X, POINTER_Y); }},
    {"es-light-live-dark", [](TavrinApp& w, FakeWin32Api& s) { tick_at(w, s, DARK_X, POINTER_Y); }},
    {"es-light-live-light-moved", [](TavrinApp& w, FakeWin32Api& s) { tick_at(w, s, LIGHT_X + 5, POINTER_Y + 3); }},
    {"es-light-frozen", [](TavrinApp& w, FakeWin32Api&) { w.toggle_freeze(); }},
    {"es-light-live-again", [](TavrinApp& w, FakeWin32Api& s) {
         w.toggle_freeze();
         tick_at(w, s, DARK_X + 9, POINTER_Y + 1);
     }},
    {"es-light-history-full", [](TavrinApp& w, FakeWin32Api& s) {
         for (const QString& hex : {u"#112233"_s, u"#E0C040"_s, u"#0A0A0A"_s, u"#FAFAFA"_s, u"#3B82F6"_s})
             TavrinAppProbe::record(w, hex);
         tick_at(w, s, LIGHT_X + 20, POINTER_Y + 7);
     }},
    {"es-light-hover-slot", [](TavrinApp& w, FakeWin32Api&) { hover_slot(w, 1); }},
    {"en-light-hover-slot", [](TavrinApp& w, FakeWin32Api&) { w.toggle_language(); }},
    {"en-light-live-dark", [](TavrinApp& w, FakeWin32Api& s) {
         hover_nothing();
         tick_at(w, s, DARK_X + 30, POINTER_Y + 40);
     }},
    {"en-light-no-signal", [](TavrinApp& w, FakeWin32Api&) { w.magnifier->update_image(QImage(), Qt::white); }},
    {"en-dark-no-signal", [](TavrinApp& w, FakeWin32Api&) { w.toggle_theme(); }},
    {"en-dark-live-light", [](TavrinApp& w, FakeWin32Api& s) { tick_at(w, s, LIGHT_X + 40, POINTER_Y + 50); }},
    {"en-dark-live-dark", [](TavrinApp& w, FakeWin32Api& s) { tick_at(w, s, DARK_X + 45, POINTER_Y + 53); }},
    {"en-dark-frozen", [](TavrinApp& w, FakeWin32Api&) { w.toggle_freeze(); }},
    {"en-dark-hover-slot", [](TavrinApp& w, FakeWin32Api&) { hover_slot(w, 2); }},
    {"es-dark-hover-slot", [](TavrinApp& w, FakeWin32Api&) { w.toggle_language(); }},
    {"es-dark-live-light", [](TavrinApp& w, FakeWin32Api& s) {
         hover_nothing();
         w.toggle_freeze();
         tick_at(w, s, LIGHT_X + 60, POINTER_Y + 70);
     }},
    {"es-dark-history-empty", [](TavrinApp& w, FakeWin32Api& s) {
         w.history_widget->clear_history();
         tick_at(w, s, DARK_X + 64, POINTER_Y + 72);
     }},
};

// The window's own pixels from the X server, alpha included.
QImage grab(TavrinApp& w)
{
    QTest::qWait(50);  // the repaints the step asked for
    QCoreApplication::processEvents();
    return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(WindowLook, EveryStateMatchesItsReference)
{
    auto screen = std::make_shared<NiceMock<FakeWin32Api>>();
    screen->set_screen({0, 0, 1920, 1080}, screen_pixel);
    hover_nothing();
    TavrinApp window(u"es"_s, screen);
    window.timer->stop();
    window.move(0, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TavrinAppProbe::toast_timer(window)->setInterval(3600 * 1000);

    const QString write_to = qEnvironmentVariable("TAVRIN_WRITE_LOOK");
    const QDir references(write_to.isEmpty() ? QStringLiteral(LOOK_DIR) : write_to);
    for (const Step& step : STEPS) {
        step.act(window, *screen);
        // A toast restarts its timer: keep it up for the grab.
        if (TavrinAppProbe::toast_timer(window)->isActive())
            TavrinAppProbe::toast_timer(window)->start(3600 * 1000);
        const QImage shot = grab(window);
        const QString file = references.filePath(QString::fromLatin1(step.name) + u".png"_s);
        if (!write_to.isEmpty()) {
            ASSERT_TRUE(shot.save(file, "PNG", 0)) << file.toStdString();  // smallest file
            continue;
        }
        const QImage want = QImage(file).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(want.isNull()) << file.toStdString();
        ASSERT_EQ(shot.size(), want.size()) << step.name;
        int differ = 0;
        QPoint first;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) != want.pixel(x, y) && differ++ == 0)
                    first = QPoint(x, y);
        EXPECT_EQ(differ, 0) << step.name << ": first at " << first.x() << ", " << first.y() << " shows "
                             << std::hex << shot.pixel(first) << " for " << want.pixel(first);
        if (differ)
            shot.save(QDir::temp().filePath(QString::fromLatin1(step.name) + u"-actual.png"_s));
    }
}

}  // namespace
