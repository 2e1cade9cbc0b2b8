#pragma once

#include <cstdio>
#include <string>

#include <unistd.h>

// Collects everything written to a file descriptor (1 or 2) while alive,
// also by C libraries that print behind the toolkit's back.
class CapturedOutput
{
public:
    explicit CapturedOutput(int fd) : fd_(fd), file_(std::tmpfile())
    {
        std::fflush(nullptr);
        saved_ = ::dup(fd_);
        ::dup2(::fileno(file_), fd_);
    }

    ~CapturedOutput() { text(); }

    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    // Stops capturing (once) and returns what was written.
    std::string text()
    {
        if (saved_ >= 0) {
            std::fflush(nullptr);
            ::dup2(saved_, fd_);
            ::close(saved_);
            saved_ = -1;
            std::rewind(file_);
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
                text_.append(buffer, n);
            std::fclose(file_);
        }
        return text_;
    }

private:
    int fd_;
    std::FILE* file_;
    int saved_ = -1;
    std::string text_;
};
