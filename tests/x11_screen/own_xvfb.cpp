#include "own_xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>

OwnXvfb::OwnXvfb(int width, int height)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // Quiet: Xvfb reports every display it finds taken.
        const int null_fd = open("/dev/null", O_WRONLY);
        dup2(null_fd, STDOUT_FILENO);
        dup2(null_fd, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp", "-screen", "0",
               screen.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    _pid = pid;
    // Xvfb writes its display number once it takes clients, then the
    // newline in a write of its own: the pipe stays open until that arrives
    // (Xvfb exits if it cannot write it).
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) != 1)
            break;
        char buf[32];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        number.append(buf, static_cast<std::size_t>(n));
        const std::size_t end = number.find('\n');
        if (end != std::string::npos) {
            _display = ":" + number.substr(0, end);
            break;
        }
    }
    close(fds[0]);
}

void OwnXvfb::stop(int signal)
{
    // Makes repeated calls harmless; kill with -1 would signal every process it may reach.
    if (_pid <= 0)
        return;
    kill(_pid, signal);
    waitpid(_pid, nullptr, 0);
    _pid = -1;
}
