// The interface-language query against the system's own answer. The test
// command says which answer that is: Wine derives it from the Unix locale.
#include "core/ui_language_id.h"
#include "core/ui_language_query.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Treats an unset variable like an empty one, so callers need a single check.
std::string expected(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::optional<std::uint16_t> expected_id()
{
    const std::string text = expected("TAVRIN_EXPECTED_UI_LANGUAGE_ID");
    if (text.empty())
        return std::nullopt;
    // Read as hexadecimal with or without a 0x prefix: "0409" gives 0x0409. Text that is not a
    // number makes stoul throw, which fails the test.
    return static_cast<std::uint16_t>(std::stoul(text, nullptr, 16));
}

TEST(UiLanguageQuery, AnswersTheUsersDefaultInterfaceLanguage)
{
    const auto want = expected_id();
    // Fails instead of skipping, so a run without the variable cannot pass unnoticed.
    ASSERT_TRUE(want) << "TAVRIN_EXPECTED_UI_LANGUAGE_ID is not set";

    const auto id = query_user_default_ui_language();
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, *want) << std::hex << "got 0x" << *id << ", want 0x" << *want;
}

TEST(UiLanguageQuery, DetectionsIdBranchTurnsTheAnswerIntoTheLanguage)
{
    const std::string want = expected("TAVRIN_EXPECTED_LANGUAGE");
    ASSERT_FALSE(want.empty()) << "TAVRIN_EXPECTED_LANGUAGE is not set";

    const auto id = query_user_default_ui_language();
    ASSERT_TRUE(id);
    // Feeds the live answer into the mapping, so the query and the lookup are tested as a pair.
    const auto lang = i18n::language_from_ui_language_id(*id);
    ASSERT_TRUE(lang) << "id 0 decides nothing";
    EXPECT_EQ(*lang, want);
}

} // namespace
