// The executable's resources, read back by Windows itself from this
// program, which is linked with tavrin.exe's resource script.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Cuts each wide character down to one char, so the result is faithful for ASCII text only.
std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// A resource of this program, as bytes; empty when there is none.
std::string resource(LPCWSTR type, LPCWSTR name)
{
    // FindResourceW takes the name before the type, the reverse of this function's own parameters.
    HRSRC found = FindResourceW(nullptr, name, type);
    if (!found)
        return {};
    // The resource memory belongs to the loaded module and is not freed here; the bytes are copied
    // with their explicit size, so zero bytes inside them survive.
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    return bytes ? std::string(bytes, SizeofResource(nullptr, found)) : std::string();
}

// Loads the version block of the running executable before each test. value() hands out pointers
// into that block, so they stay good only as long as the fixture does.
class VersionInformation : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::wstring path(MAX_PATH, L'\0');
        // The call returns the number of characters copied without the terminator, and resizing to
        // it drops the unused rest of the buffer.
        path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on a
        // filled block.
        ASSERT_GT(size, 0u) << "no version information";
        _block.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, _block.data()));
    }

    const void* value(const std::wstring& sub_block)
    {
        void* found = nullptr;
        UINT length = 0;
        // An unknown sub-block and an empty value both come back as null, so one null check in a
        // test covers both.
        if (!VerQueryValueW(_block.data(), sub_block.c_str(), &found, &length) || length == 0)
            return nullptr;
        return found;
    }

private:
    std::vector<unsigned char> _block;
};

TEST_F(VersionInformation, FileAndProductVersionAre1000)
{
    // The sub-block "\" is the root, which holds the fixed, language-independent part.
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value(L"\\"));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // Each DWORD packs two version parts, the first in its high word: 0x00010000 is 1.0, and with
    // a low DWORD of 0 the version reads 1.0.0.0.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(VersionInformation, StringsNameTheProductAndItsMaker)
{
    // The string table is named after its language and code page, so the pair is read from the
    // block instead of being assumed. Only the first pair is used.
    const auto* translation = static_cast<const WORD*>(value(L"\\VarFileInfo\\Translation"));
    ASSERT_NE(translation, nullptr);
    wchar_t table[9];
    // Four hex digits for each word: 0x0409 and 0x04B0 would give "040904b0", eight characters
    // plus the terminator, which fills the nine places.
    std::swprintf(table, 9, L"%04x%04x", translation[0], translation[1]);

    const struct {
        const wchar_t* name;
        const char* text;
    } strings[] = {
        {L"ProductName", "Tavrin"},
        {L"CompanyName", "Orvane"},
        {L"FileDescription", "Tavrin - Screen Color Picker"},
        {L"FileVersion", "1.0.0.0"},
        {L"ProductVersion", "1.0.0.0"},
    };
    for (const auto& s : strings) {
        const auto* text = static_cast<const wchar_t*>(
            value(std::wstring(L"\\StringFileInfo\\") + table + L"\\" + s.name));
        // Fatal, because the next line reads the text through this pointer.
        ASSERT_NE(text, nullptr) << narrow(s.name);
        EXPECT_EQ(narrow(text), s.text) << narrow(s.name);
    }
}

#pragma pack(push, 2)
// Packed to two bytes, this takes 14 bytes, as in the resource. Default alignment would round it
// up to 16 and break both the size check and the copy in ProgramIcon.
struct GroupIconEntry {  // as an icon group resource lists its images
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bit_count;
    DWORD size;
    WORD id;
};
#pragma pack(pop)

// Three words without padding, 6 bytes, so it can be copied straight from the raw data.
struct IconDirectoryHeader {  // heads both an .ico file and an icon group
    WORD reserved;
    WORD type;
    WORD count;
};

// Follows the path Windows takes to an icon: the group resource lists the images, and the entry's
// id names the RT_ICON resource that holds the pixels.
class ProgramIcon : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string group = resource(RT_GROUP_ICON, MAKEINTRESOURCE(1));
        // One image makes 6 + 14 = 20 bytes and a second would make 34, so the exact size proves
        // there is a single entry and keeps both copies below in bounds.
        ASSERT_EQ(group.size(), sizeof(IconDirectoryHeader) + sizeof(GroupIconEntry)) << "not one image";
        std::memcpy(&header, group.data(), sizeof header);
        std::memcpy(&entry, group.data() + sizeof header, sizeof entry);
        image = resource(RT_ICON, MAKEINTRESOURCE(entry.id));
    }

    IconDirectoryHeader header{};
    GroupIconEntry entry{};
    std::string image;
};

TEST_F(ProgramIcon, IsOne16By16ImageWithAlphaThatWindowsCanShow)
{
    EXPECT_EQ(header.type, 1);
    EXPECT_EQ(header.count, 1);
    EXPECT_EQ(entry.width, 16);
    EXPECT_EQ(entry.height, 16);
    EXPECT_EQ(entry.bit_count, 32);
    ASSERT_EQ(image.size(), entry.size);

    // Zero width and height without LR_DEFAULTSIZE keep the resource's own size, so the bitmap
    // measured below shows what the image really holds.
    HICON icon = CreateIconFromResourceEx(reinterpret_cast<PBYTE>(image.data()), static_cast<DWORD>(image.size()),
                                          TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    ASSERT_NE(GetObjectW(info.hbmColor, sizeof colour, &colour), 0);
    EXPECT_EQ(colour.bmWidth, 16);
    EXPECT_EQ(colour.bmHeight, 16);
    // GetIconInfo creates both bitmaps for the caller, so they are deleted separately from the
    // icon.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
}

// The generator's icon file, as the test command names it.
std::string generator_icon()
{
    const char* path = std::getenv("TAVRIN_GENERATOR_ICON");
    // An unset variable and an unreadable file both end as an empty string, which the caller's
    // size check turns into a failure.
    if (!path)
        return {};
    // Binary mode keeps Windows from translating line endings or stopping at a Ctrl-Z byte within
    // the image data.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST_F(ProgramIcon, IsTheGeneratorsOwn16By16Image)
{
    const std::string ico = generator_icon();
    ASSERT_GE(ico.size(), sizeof(IconDirectoryHeader)) << "TAVRIN_GENERATOR_ICON names no icon file";
    IconDirectoryHeader file_header{};
    std::memcpy(&file_header, ico.data(), sizeof file_header);

    // .ico entries: width, height, colours, reserved, planes, bit count,
    // then the image's size and offset, four bytes each.
    constexpr std::size_t ENTRY_SIZE = 16;
    std::string drawn;
    for (std::size_t i = 0; i < file_header.count; ++i) {
        // The third entry (i = 2) starts at 6 + 2 * 16 = 38, with its size at 46 and its offset at
        // 50.
        const std::size_t at = sizeof file_header + i * ENTRY_SIZE;
        ASSERT_LE(at + ENTRY_SIZE, ico.size());
        DWORD size = 0;
        DWORD offset = 0;
        std::memcpy(&size, ico.data() + at + 8, 4);
        std::memcpy(&offset, ico.data() + at + 12, 4);
        // Width and height are single bytes at the start of the entry. Should several entries
        // match, the last one wins.
        if (ico[at] == 16 && ico[at + 1] == 16) {
            // Checked before the copy, because substr would silently shorten an image that runs
            // past the end of the file.
            ASSERT_LE(std::size_t{offset} + size, ico.size());
            drawn = ico.substr(offset, size);
        }
    }
    ASSERT_FALSE(drawn.empty()) << "the generator's icon has no 16 x 16 image";
    // Comparing inside EXPECT_TRUE keeps the raw bytes of both images out of the failure message.
    EXPECT_TRUE(image == drawn) << "windows/icon16.ico is not the generator's drawing: "
                                   "run scripts/make-windows-icon.py";
}

// The manifest, as the loader made it the process's activation context.
class Manifest : public ::testing::Test {
protected:
    // Queries the process's default activation context.
    std::vector<unsigned char> query(ULONG info_class, DWORD* index = nullptr)
    {
        SIZE_T needed = 0;
        // The first call has no buffer and only reports the size needed; the second fetches the
        // data. If either yields nothing, the caller gets an empty vector.
        QueryActCtxW(0, nullptr, index, info_class, nullptr, 0, &needed);
        std::vector<unsigned char> answer(needed);
        if (needed == 0 || !QueryActCtxW(0, nullptr, index, info_class, answer.data(), needed, &needed))
            return {};
        return answer;
    }
};

TEST_F(Manifest, IsEmbeddedAsTheProgramsManifest)
{
    // A missing manifest gives an empty string and fails here too, as does a byte order mark ahead
    // of the declaration.
    EXPECT_THAT(resource(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID),
                StartsWith("<?xml version=\"1.0\" encoding=\"UTF-8\""));
}

TEST_F(Manifest, RunsAsTheInvokingUser)
{
    const auto answer = query(RunlevelInformationInActivationContext);
    // The exact size is checked first so that the copy into the structure stays within the answer.
    ASSERT_EQ(answer.size(), sizeof(ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION));
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION run_level;
    std::memcpy(&run_level, answer.data(), sizeof run_level);
    EXPECT_EQ(run_level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_EQ(run_level.UiAccess, 0u);
}

TEST_F(Manifest, ListsTheSupportedWindowsVersionsFromVistaTo10)
{
    // The answer's layout as Windows 10 and later give it.
    struct Element {
        GUID id;
        ACTCTX_COMPATIBILITY_ELEMENT_TYPE type;
        ULONGLONG max_version_tested;
    };
    struct Compatibility {
        DWORD count;
        Element elements[1];
    };
    // The 8-byte alignment of Element puts padding after the count, so the elements start at 8,
    // not 4. With 32 bytes per element, five of them make an answer of 168 bytes.
    constexpr std::size_t first = offsetof(Compatibility, elements);
    const auto answer = query(CompatibilityInformationInActivationContext);
    ASSERT_GE(answer.size(), first);
    DWORD count = 0;
    std::memcpy(&count, answer.data(), sizeof count);
    // Also catches an answer laid out differently from Element, before any element is read.
    ASSERT_EQ(answer.size(), first + count * sizeof(Element));

    const GUID vista = {0xe2011457, 0x1546, 0x43c5, {0xa5, 0xfe, 0x00, 0x8d, 0xee, 0xe3, 0xd3, 0xf0}};
    const GUID seven = {0x35138b9a, 0x5d96, 0x4fbd, {0x8e, 0x2d, 0xa2, 0x44, 0x02, 0x25, 0xf9, 0x3a}};
    const GUID eight = {0x4a2f28e3, 0x53b9, 0x4441, {0xba, 0x9c, 0xd6, 0x9d, 0x4a, 0x4a, 0x6e, 0x38}};
    const GUID eight_one = {0x1f676c76, 0x80e1, 0x4239, {0x95, 0xbb, 0x83, 0xd0, 0xf6, 0xd0, 0xda, 0x78}};
    const GUID ten = {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}};
    const std::vector<GUID> wanted = {vista, seven, eight, eight_one, ten};

    std::vector<GUID> listed;
    for (DWORD i = 0; i < count; ++i) {
        Element element;
        std::memcpy(&element, answer.data() + first + i * sizeof(Element), sizeof element);
        EXPECT_EQ(element.type, ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS);
        listed.push_back(element.id);
    }
    // Vector equality covers number and order, so a missing, repeated or moved entry fails.
    EXPECT_TRUE(listed == wanted) << count << " versions listed";
}

TEST_F(Manifest, DeclaresTheProgramLongPathAware)
{
    // Zeroed, so it reads as a terminated string below.
    wchar_t value[16] = {};
    SIZE_T written = 0;
    ASSERT_TRUE(QueryActCtxSettingsW(0, nullptr, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                                     L"longPathAware", value, std::size(value), &written));
    EXPECT_EQ(std::wstring(value), L"true");
}

TEST_F(Manifest, BringsInCommonControls6)
{
    // Assembly 1 is the program itself, its dependencies follow.
    DWORD index = 2;
    const auto answer = query(AssemblyDetailedInformationInActivationContext, &index);
    ASSERT_FALSE(answer.empty()) << "the program depends on no assembly";
    ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION assembly;
    // The copy still holds pointers into `answer`, which therefore has to live until the identity
    // string has been read.
    std::memcpy(&assembly, answer.data(), sizeof assembly);
    const std::string identity = narrow(assembly.lpAssemblyEncodedAssemblyIdentity);
    // The comma ends the name, so a longer name with the same beginning does not match; the
    // version is fixed only as far as 6.0.
    EXPECT_THAT(identity, StartsWith("Microsoft.Windows.Common-Controls,"));
    EXPECT_THAT(identity, HasSubstr("version=\"6.0."));
}

} // namespace
