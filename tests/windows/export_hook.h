#pragma once

#include <windows.h>

#include <array>

// Sends every call of a function that a loaded module exports to a
// stand-in of the same signature, for as long as the hook lives: the
// export's first bytes become an absolute jump to the stand-in. The original
// bytes come back when the hook goes.
class ExportHook {
public:
    ExportHook(HMODULE module, const char* name, void* stand_in);
    ~ExportHook();

    ExportHook(const ExportHook&) = delete;
    ExportHook& operator=(const ExportHook&) = delete;

    bool installed() const { return _target != nullptr; }

private:
    // mov rax, imm64; jmp rax
    static constexpr std::size_t JUMP_SIZE = 12;

    bool write(const unsigned char* bytes);

    unsigned char* _target = nullptr;
    std::array<unsigned char, JUMP_SIZE> _saved{};
};
