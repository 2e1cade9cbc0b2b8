/*
 * Checks that the label reacts to the left button alone. A press is sent to a label inside a
 * recording parent, and the signal count together with what the parent received tells whether the
 * press was consumed.
 */
#include "widgets/clickable_logo_label.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// Records the presses that reach it, i.e. those its child did not accept.
class PressRecorder : public QWidget {
public:
    QList<Qt::MouseButton> presses;

protected:
    void mousePressEvent(QMouseEvent* event) override { presses.append(event->button()); }
};

TEST(ClickableLogoLabel, IsCentredWithAPointingHand)
{
    ClickableLogoLabel label;
    EXPECT_EQ(label.alignment(), Qt::AlignCenter);
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
}

TEST(ClickableLogoLabel, LeftPressEmitsAndIsTakenOtherButtonsGoOnToTheParent)
{
    struct Case {
        Qt::MouseButton button;
        int clicks;
        bool reaches_parent;
    };
    const Case cases[] = {
        {Qt::LeftButton, 1, false},
        {Qt::RightButton, 0, true},
        {Qt::MiddleButton, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        PressRecorder parent;
        // The parent owns the label and deletes it at the end of each pass.
        auto* label = new ClickableLogoLabel(&parent);
        label->setGeometry(0, 0, 50, 20);
        QSignalSpy clicked(label, &ClickableLogoLabel::clicked);

        QTest::mousePress(label, c.button, {}, QPoint(10, 10));
        // The signal comes with the press, not the release.
        EXPECT_EQ(clicked.count(), c.clicks);
        QTest::mouseRelease(label, c.button, {}, QPoint(10, 10));
        EXPECT_EQ(clicked.count(), c.clicks);
        // Qt hands a mouse press on to the parent widget only when the child leaves it unaccepted,
        // so the parent's record shows what the label did with the event.
        EXPECT_EQ(parent.presses.contains(c.button), c.reaches_parent);
    }
}

} // namespace
