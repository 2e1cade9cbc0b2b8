// resource_path as a packaged build compiles it: beside the executable.
#include "app/resource_path.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

using namespace Qt::Literals::StringLiterals;

TEST(PackagedResourcePath, BesideTheExecutableWhateverTheWorkingFolder)
{
    const QString expected =
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + u"/assets/icon.ico"_s);
    // Moving the working folder away makes a path built from it differ from the expected one.
    ASSERT_TRUE(QDir::setCurrent(QDir::tempPath()));
    EXPECT_EQ(resource_path(u"assets\\icon.ico"_s), expected);
    EXPECT_TRUE(is_packaged_build());
}

int main(int argc, char* argv[])
{
    // applicationDirPath() needs an application object, so this test has its own main, which
    // creates one before the tests run.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
