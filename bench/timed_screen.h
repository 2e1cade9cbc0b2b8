#pragma once

#include <utility>

#include "bench_support.h"
#include "forwarding_win32_api.h"

namespace bench {

// Passes every screen operation on, and adds up the time spent in the two
// that ask the server (the pointer query and the screen copy), so that a
// tick's own work is what is left of it.
class TimedScreen final : public ForwardingWin32Api {
public:
    using ForwardingWin32Api::ForwardingWin32Api;

    double take_request_us() { return std::exchange(_request_us, 0.0); }

    std::int32_t GetCursorPos(win32::Point* point) override
    {
        std::int32_t ok = 0;
        _request_us += time_us([&] { ok = ForwardingWin32Api::GetCursorPos(point); });
        return ok;
    }
    std::int32_t BitBlt(win32::Hdc dst, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        win32::Hdc src, std::int32_t src_x, std::int32_t src_y, std::uint32_t rop) override
    {
        std::int32_t ok = 0;
        _request_us += time_us(
            [&] { ok = ForwardingWin32Api::BitBlt(dst, x, y, width, height, src, src_x, src_y, rop); });
        return ok;
    }

private:
    double _request_us = 0;
};

}  // namespace bench
