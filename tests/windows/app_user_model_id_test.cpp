// The application user model ID step against the real loader and shell.
#include "app/app_user_model_id.h"
#include "export_hook.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

std::vector<std::wstring> ids_set;

HRESULT WINAPI record_app_user_model_id(PCWSTR id)
{
    ids_set.emplace_back(id ? id : L"(null)");
    return S_OK;
}

// This has to run before the test that loads the shell, since it asserts that the module is still
// absent.
TEST(AppUserModelId, SkippedWhileTheShellIsNotLoaded)
{
    ASSERT_EQ(GetModuleHandleW(L"shell32.dll"), nullptr) << "nothing in this program loads the shell";

    EXPECT_FALSE(register_app_user_model_id());
    EXPECT_EQ(GetModuleHandleW(L"shell32.dll"), nullptr) << "the step loaded the shell";
}

TEST(AppUserModelId, CalledWithTheProgramsIdOnceTheShellIsLoaded)
{
    HMODULE shell = LoadLibraryW(L"shell32.dll");
    ASSERT_NE(shell, nullptr);
    ids_set.clear();
    {
        // The inner scope ends the hook before FreeLibrary, so the original bytes are put back
        // while the module is still mapped.
        ExportHook hook(shell, "SetCurrentProcessExplicitAppUserModelID",
                        reinterpret_cast<void*>(&record_app_user_model_id));
        ASSERT_TRUE(hook.installed());

        EXPECT_TRUE(register_app_user_model_id());
    }
    EXPECT_THAT(ids_set, ElementsAre(L"Orvane.Tavrin"));
    FreeLibrary(shell);
}

} // namespace
