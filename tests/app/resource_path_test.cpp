/*
 * Checks that a development build resolves asset paths under ASSETS_BASE, turns backslashes into
 * native separators, ignores the working folder and does not ask whether the file exists.
 */
#include "app/resource_path.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace Qt::Literals::StringLiterals;

TEST(ResourcePath, DevelopmentBuildResolvesBesideTheMainSourceWhateverTheWorkingFolder)
{
    const QString expected = QDir::toNativeSeparators(QStringLiteral(ASSETS_BASE) + u"/assets/icon.ico"_s);
    EXPECT_EQ(resource_path(u"assets\\icon.ico"_s), expected);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QDir::tempPath()));
    EXPECT_EQ(resource_path(u"assets\\icon.ico"_s), expected);
    // The working folder belongs to the whole process, so later tests need it back.
    QDir::setCurrent(before);
    // No existence test.
    EXPECT_EQ(resource_path(u"assets\\missing.png"_s),
              QDir::toNativeSeparators(QStringLiteral(ASSETS_BASE) + u"/assets/missing.png"_s));
    EXPECT_FALSE(is_packaged_build());
}
