/*
 * Overwrites the start of an exported function with a jump, and writes the saved bytes back on
 * destruction.
 */
#include "export_hook.h"

#include <cstring>

ExportHook::ExportHook(HMODULE module, const char* name, void* stand_in)
{
    auto* target = reinterpret_cast<unsigned char*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    if (!target)
        return;

    std::array<unsigned char, JUMP_SIZE> jump{0x48, 0xB8, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xE0};
    std::memcpy(jump.data() + 2, &stand_in, sizeof stand_in);
    std::memcpy(_saved.data(), target, JUMP_SIZE);
    _target = target;
    // A null _target marks the hook as not installed, so the destructor writes nothing.
    if (!write(jump.data()))
        _target = nullptr;
}

ExportHook::~ExportHook()
{
    if (_target)
        write(_saved.data());
}

bool ExportHook::write(const unsigned char* bytes)
{
    DWORD old_protection = 0;
    if (!VirtualProtect(_target, JUMP_SIZE, PAGE_EXECUTE_READWRITE, &old_protection))
        return false;
    std::memcpy(_target, bytes, JUMP_SIZE);
    VirtualProtect(_target, JUMP_SIZE, old_protection, &old_protection);
    FlushInstructionCache(GetCurrentProcess(), _target, JUMP_SIZE);
    return true;
}
