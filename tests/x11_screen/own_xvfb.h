#pragma once

#include <sys/types.h>

#include <csignal>
#include <string>

// An Xvfb of the caller's own on a display it picks itself (-displayfd),
// keeping its state between clients (-noreset), its output silenced;
// stopped when this goes.
class OwnXvfb {
public:
    OwnXvfb(int width, int height);
    ~OwnXvfb() { stop(); }
    OwnXvfb(const OwnXvfb&) = delete;
    OwnXvfb& operator=(const OwnXvfb&) = delete;

    // False if the server did not take clients within 20 s.
    bool running() const { return !_display.empty(); }
    const std::string& display() const { return _display; }
    pid_t pid() const { return _pid; }

    // Ends the server with `signal` and waits for it to go.
    void stop(int signal = SIGTERM);

private:
    pid_t _pid = -1;
    std::string _display;
};
