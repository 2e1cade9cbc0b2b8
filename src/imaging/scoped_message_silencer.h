#pragma once

#include <QtGlobal>

namespace imaging {

// While alive, drops the Qt messages of the thread that created it, such as
// the warnings the toolkit's image plug-ins print for a damaged file; other
// threads' messages still reach the previous handler. Nests.
class ScopedMessageSilencer
{
public:
    ScopedMessageSilencer();
    ~ScopedMessageSilencer();

    ScopedMessageSilencer(const ScopedMessageSilencer&) = delete;
    ScopedMessageSilencer& operator=(const ScopedMessageSilencer&) = delete;

private:
    QtMessageHandler previous_;
};

} // namespace imaging
