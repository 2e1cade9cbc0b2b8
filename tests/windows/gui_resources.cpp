// Reads, from outside, what a running program holds of Windows' own
// resources: its GDI and USER objects and its kernel handles.
//   gui_resources.exe NAME.exe   prints "gdi G user U handles H" for the
//                                first process of that image name, with
//                                "-" for a count Windows would not give
#include <windows.h>

#include <tlhelp32.h>
#include <winternl.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

DWORD process_id(const wchar_t* image_name)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    DWORD id = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !id; more = Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, image_name) == 0)
            id = entry.th32ProcessID;
    }
    CloseHandle(snapshot);
    return id;
}

// The handle count the system's process list holds, where the process
// itself cannot be asked (Wine answers GetProcessHandleCount with nothing).
bool listed_handle_count(DWORD id, DWORD& count)
{
    std::vector<unsigned char> buffer(1 << 20);
    ULONG needed = 0;
    while (NtQuerySystemInformation(SystemProcessInformation, buffer.data(), ULONG(buffer.size()), &needed) ==
           NTSTATUS(0xC0000004L)) // STATUS_INFO_LENGTH_MISMATCH
        buffer.resize(buffer.size() * 2);
    for (std::size_t at = 0;;) {
        const auto* entry = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(buffer.data() + at);
        if (reinterpret_cast<ULONG_PTR>(entry->UniqueProcessId) == id) {
            count = entry->HandleCount;
            return count != 0;
        }
        if (entry->NextEntryOffset == 0)
            return false;
        at += entry->NextEntryOffset;
    }
}

// A count of zero with an error set is no count.
std::string shown(DWORD count, bool failed)
{
    return failed ? std::string("-") : std::to_string(count);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fputs("usage: gui_resources NAME.exe\n", stderr);
        return 2;
    }
    const DWORD id = process_id(argv[1]);
    HANDLE process = id ? OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, id) : nullptr;
    if (!process) {
        std::fputs("gui_resources: no such process\n", stderr);
        return 1;
    }
    SetLastError(ERROR_SUCCESS);
    const DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS);
    const bool gdi_failed = gdi == 0 && GetLastError() != ERROR_SUCCESS;
    SetLastError(ERROR_SUCCESS);
    const DWORD user = GetGuiResources(process, GR_USEROBJECTS);
    const bool user_failed = user == 0 && GetLastError() != ERROR_SUCCESS;
    DWORD handles = 0;
    const bool handles_failed = (!GetProcessHandleCount(process, &handles) || handles == 0) &&
                                !listed_handle_count(id, handles);
    CloseHandle(process);
    std::printf("gdi %s user %s handles %s\n", shown(gdi, gdi_failed).c_str(),
                shown(user, user_failed).c_str(), shown(handles, handles_failed).c_str());
    return 0;
}
