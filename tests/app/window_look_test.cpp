// The window's look, pixel for pixel, in a walk through its states on a
// virtual X server: each state's window contents (alpha included, so the
// transparent margin and the rounded corners count) against a committed
// reference under tests/app/look/. The walk goes tick by tick, so what is
// compared is what the window's partial repaints leave, as on a desktop.
//
// To regenerate the references from a build whose look is the wanted one:
//   TAVRIN_WRITE_LOOK=tests/app/look scripts/with-xvfb.sh -- env QT_QPA_PLATFORM=xcb build/tests/app/window_look_test
#include "fake_win32_api.h"
#include "image_difference.h"
#include "tavrin_app_probe.h"
#include "widgets/color_format_card.h"
#include "widgets/color_slot.h"
#include "widgets/history_widget.h"
#include "widgets/magnifier_widget.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    std::string name;
    std::function<void(TavrinApp&, FakeWin32Api&)> act;
};

void tick_at(TavrinApp& w, FakeWin32Api& screen, int x, int y)
{
    screen.set_cursor(x, y);
    w.update_capture();
}

void hover(QWidget* widget)
{
    QCursor::setPos(widget->mapToGlobal(widget->rect().center()));
    QTRY_VERIFY(widget->underMouse());
}

void hover_slot(TavrinApp& w, int index) { hover(w.history_widget->color_slots.at(index)); }

void hover_nothing() { QCursor::setPos(1200, 1000); }

void leave_window(TavrinApp& w)
{
    hover_nothing();
    QTRY_VERIFY(!w.underMouse());
}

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

// Walks a shown window through the steps, each grab against its reference.
void walk(TavrinApp& window, FakeWin32Api& screen, const std::vector<Step>& steps)
{
    window.timer->stop();
    window.move(0, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TavrinAppProbe::toast_timer(window)->setInterval(3600 * 1000);

    const QString write_to = qEnvironmentVariable("TAVRIN_WRITE_LOOK");
    const QDir references(write_to.isEmpty() ? QStringLiteral(LOOK_DIR) : write_to);
    for (const Step& step : steps) {
        step.act(window, screen);
        // A toast restarts its timer: keep it up for the grab.
        if (TavrinAppProbe::toast_timer(window)->isActive())
            TavrinAppProbe::toast_timer(window)->start(3600 * 1000);
        const QImage shot = grab(window);
        const QString file = references.filePath(QString::fromStdString(step.name) + u".png"_s);
        if (!write_to.isEmpty()) {
            ASSERT_TRUE(shot.save(file, "PNG", 0)) << file.toStdString();  // smallest file
            continue;
        }
        const QImage want = QImage(file).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(want.isNull()) << file.toStdString();
        const std::string difference = image_difference(shot, want);
        EXPECT_EQ(difference, "") << step.name;
        if (!difference.empty())
            shot.save(QDir::temp().filePath(QString::fromStdString(step.name) + u"-actual.png"_s));
    }
}

TEST(WindowLook, EveryStateMatchesItsReference)
{
    auto screen = std::make_shared<NiceMock<FakeWin32Api>>();
    screen->set_screen({0, 0, 1920, 1080}, screen_pixel);
    hover_nothing();
    TavrinApp window(u"es"_s, screen);
    walk(window, *screen, STEPS);
}

// The pointer goes from card to card while the value under it stays the
// same: over a desktop of the light cards' hover ground, live, and frozen.
// Each card's value must keep showing its card's ground as the hover comes
// and goes, also after a copy, a selection made with the mouse and a theme
// switch under the pointer.
const std::vector<Step> CARD_STEPS = [] {
    std::vector<Step> steps;
    for (const bool dark : {false, true}) {
        const auto name = [dark](const char* state) {
            return std::string("cards-") + (dark ? "dark-" : "light-") + state;
        };
        steps.push_back({name("live-hsl"), [](TavrinApp& w, FakeWin32Api& s) {
                             hover(w.card_hsl->txt_value);
                             tick_at(w, s, LIGHT_X, POINTER_Y);
                         }});
        steps.push_back({name("live-rgb"), [](TavrinApp& w, FakeWin32Api& s) {
                             hover(w.card_rgb->txt_value);
                             tick_at(w, s, LIGHT_X + 1, POINTER_Y);
                         }});
        steps.push_back({name("live-off"), [](TavrinApp& w, FakeWin32Api& s) {
                             leave_window(w);
                             tick_at(w, s, LIGHT_X + 2, POINTER_Y);
                         }});
        steps.push_back({name("frozen-hsl"), [](TavrinApp& w, FakeWin32Api&) {
                             w.toggle_freeze();
                             hover(w.card_hsl->txt_value);
                         }});
        steps.push_back({name("frozen-off"), [](TavrinApp& w, FakeWin32Api&) { leave_window(w); }});
        steps.push_back({name("copied-cmyk"), [](TavrinApp& w, FakeWin32Api&) {
                             hover(w.card_cmyk->txt_value);
                             w.card_cmyk->btn_copy->click();
                         }});
        steps.push_back({name("copied-off"), [](TavrinApp& w, FakeWin32Api&) {
                             leave_window(w);
                             // Until the copied look has ended.
                             QTRY_COMPARE_WITH_TIMEOUT(w.card_cmyk->btn_copy->styleSheet(), QString(), 3000);
                         }});
        steps.push_back({name("theme-switched-under-pointer"), [](TavrinApp& w, FakeWin32Api&) {
                             hover(w.card_hex->txt_value);
                             w.toggle_theme();
                         }});
        steps.push_back({name("theme-back-off"), [](TavrinApp& w, FakeWin32Api& s) {
                             leave_window(w);
                             w.toggle_theme();
                             w.toggle_freeze();
                             tick_at(w, s, LIGHT_X + 3, POINTER_Y);
                         }});
        if (dark)
            continue;
        steps.push_back({"cards-to-dark", [](TavrinApp& w, FakeWin32Api& s) {
                             w.toggle_theme();
                             tick_at(w, s, LIGHT_X + 4, POINTER_Y);
                         }});
    }
    // A selection dragged from the HSL value out of the window.
    steps.push_back({"cards-light-selecting", [](TavrinApp& w, FakeWin32Api&) {
                         w.toggle_theme();
                         QLineEdit* field = w.card_hsl->txt_value;
                         hover(field);
                         QTest::mousePress(field, Qt::LeftButton, {}, QPoint(2, field->height() / 2));
                         QTest::mouseMove(field, QPoint(field->width() - 2, field->height() / 2));
                     }});
    steps.push_back({"cards-light-selected-off", [](TavrinApp& w, FakeWin32Api&) {
                         QLineEdit* field = w.card_hsl->txt_value;
                         hover_nothing();
                         QTest::mouseRelease(field, Qt::LeftButton, {}, field->mapFromGlobal(QPoint(1200, 1000)));
                         QTRY_VERIFY(!w.card_hsl->underMouse());
                     }});
    return steps;
}();

TEST(WindowLook, CardsFollowTheirHoverWhileTheValueStays)
{
    auto screen = std::make_shared<NiceMock<FakeWin32Api>>();
    screen->set_screen({0, 0, 1920, 1080}, [](int, int) { return Rgb{0xF8, 0xFA, 0xFC}; });
    hover_nothing();
    TavrinApp window(u"es"_s, screen);
    walk(window, *screen, CARD_STEPS);
}

}  // namespace
