/*
 * Nests two silencers on one thread and checks that its warnings are dropped until the outer one
 * ends, while another thread's message still reaches the earlier handler.
 */
#include "imaging/scoped_message_silencer.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <thread>

namespace {

QStringList recorded;

void recording_handler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    recorded << message;
}

TEST(ScopedMessageSilencerTest, DropsOnlyItsOwnThreadsMessagesAndRestoresTheHandler)
{
    recorded.clear();
    const QtMessageHandler original = qInstallMessageHandler(recording_handler);
    {
        const imaging::ScopedMessageSilencer outer;
        qWarning("dropped");
        {
            const imaging::ScopedMessageSilencer inner;
            qWarning("dropped too");
        }
        qWarning("still dropped");
        // Joined inside the scope, so the message arrives while the outer silencer is active.
        std::thread([] { qWarning("from another thread"); }).join();
    }
    qWarning("after");
    // Installing returns the handler in force, so this line checks it and restores the original.
    EXPECT_EQ(qInstallMessageHandler(original), recording_handler);
    EXPECT_EQ(recorded, QStringList({"from another thread", "after"}));
}

} // namespace
