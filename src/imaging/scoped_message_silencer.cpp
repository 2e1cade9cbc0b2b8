/*
 * Installs one process-wide Qt message handler that compares the calling thread with a shared
 * atomic and passes other threads' messages to the handler it replaced.
 */
#include "imaging/scoped_message_silencer.h"

#include <QThread>

#include <atomic>

namespace imaging {

namespace {

std::atomic<QThread*> silenced_thread{nullptr};
std::atomic<QtMessageHandler> forward_to{nullptr};

void silencing_handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (QThread::currentThread() == silenced_thread.load())
        return;
    if (const QtMessageHandler handler = forward_to.load())
        handler(type, context, message);
}

} // namespace

ScopedMessageSilencer::ScopedMessageSilencer()
{
    silenced_thread.store(QThread::currentThread());
    previous_ = qInstallMessageHandler(silencing_handler);
    // A nested silencer finds silencing_handler already installed. Storing that as the forward
    // target would make the handler call itself without end.
    if (previous_ != silencing_handler)
        forward_to.store(previous_);
}

ScopedMessageSilencer::~ScopedMessageSilencer()
{
    // Only the outermost silencer restores the handler; an inner one leaves the silence in place.
    if (previous_ != silencing_handler) {
        qInstallMessageHandler(previous_);
        silenced_thread.store(nullptr);
    }
}

} // namespace imaging
