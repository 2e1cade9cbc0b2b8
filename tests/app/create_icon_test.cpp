/*
 * Tests the icon generator through its effects: the files it leaves in the working directory, the
 * line it prints and the error it throws. The fixture moves the process into a temporary folder,
 * so relative paths such as assets/icon.ico land there. Most tests call the function directly with
 * stdout captured; the last one runs the command-line tool as a separate process.
 */
#include "app/create_icon.h"
#include "imaging/imaging_error.h"

#include "captured_output.h"
#include "ico_directory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs each test in an empty working directory of its own.
class CreateIconTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(work_.path()));
    }
    // Runs before the members are destroyed, so the process has left the folder by the time
    // QTemporaryDir removes it.
    void TearDown() override { QDir::setCurrent(previous_); }

    QTemporaryDir work_;
    QString previous_;
};

TEST_F(CreateIconTest, DefaultFolderIsCreatedAndGetsBothFilesAndOneLine)
{
    CapturedOutput out(STDOUT_FILENO);
    generate_tavrin_icon();
    EXPECT_EQ(out.text(), "[Icono generado] assets/icon.ico y assets/icon.png\n");

    const QImage png(QStringLiteral("assets/icon.png"));
    ASSERT_EQ(png.size(), QSize(256, 256));
    EXPECT_TRUE(png.hasAlphaChannel());
    EXPECT_EQ(png.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(png.pixelColor(128, 30), QColor(26, 29, 36, 255));
    EXPECT_EQ(png.pixelColor(77, 77), QColor(255, 75, 75, 255));

    QFile ico(QStringLiteral("assets/icon.ico"));
    ASSERT_TRUE(ico.open(QIODevice::ReadOnly));
    // The sizes are read twice, from the directory entries and from the decoded images, because an
    // entry could claim a size that its image does not have.
    const std::vector<IcoEntry> entries = read_ico_directory(ico.readAll());
    const std::vector<int> sides = {16, 32, 48, 64, 128, 256};
    ASSERT_EQ(entries.size(), sides.size());
    QImageReader reader(QStringLiteral("assets/icon.ico"), "ico");
    ASSERT_EQ(reader.imageCount(), int(sides.size()));
    for (std::size_t i = 0; i < sides.size(); ++i) {
        EXPECT_EQ(entries[i].width, sides[i]);
        EXPECT_EQ(entries[i].height, sides[i]);
        EXPECT_EQ(entries[i].bit_count, 32);
        // Selects the image by index, so image i is compared with the entry and the side at the
        // same place.
        ASSERT_TRUE(reader.jumpToImage(int(i)));
        const QImage image = reader.read();
        EXPECT_EQ(image.size(), QSize(sides[i], sides[i]));
        EXPECT_TRUE(image.hasAlphaChannel()) << sides[i];
        // Lanczos lobes may leave a trace in the margin, nothing visible.
        EXPECT_LE(image.pixelColor(0, 0).alpha(), 2) << sides[i];
        EXPECT_EQ(image.pixelColor(sides[i] / 2, sides[i] / 2).alpha(), 255) << sides[i];
    }
}

// The trailing slash must not be doubled in the printed paths, and both missing folder levels have
// to be created.
TEST_F(CreateIconTest, NestedFolderPathsArePrintedAsJoined)
{
    CapturedOutput out(STDOUT_FILENO);
    generate_tavrin_icon(QStringLiteral("a/b/"));
    EXPECT_EQ(out.text(), "[Icono generado] a/b/icon.ico y a/b/icon.png\n");
    EXPECT_TRUE(QFile::exists(QStringLiteral("a/b/icon.ico")));
    EXPECT_TRUE(QFile::exists(QStringLiteral("a/b/icon.png")));
}

TEST_F(CreateIconTest, AFolderThatCannotBeMadeReachesTheCallerAndPrintsNothing)
{
    // A plain file that takes the name of the folder makes creating the folder fail.
    QFile blocker(QStringLiteral("assets"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    CapturedOutput out(STDOUT_FILENO);
    EXPECT_THROW(generate_tavrin_icon(), imaging::ImagingError);
    EXPECT_EQ(out.text(), "");
}

TEST_F(CreateIconTest, AFileThatCannotBeWrittenKeepsWhatWasWrittenBefore)
{
    // A folder named icon.ico: the PNG is written, the ICO is not.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("assets/icon.ico")));

    CapturedOutput out(STDOUT_FILENO);
    EXPECT_THROW(generate_tavrin_icon(), imaging::ImagingError);
    // The success line belongs after both writes, so a failure in the second one leaves stdout
    // empty.
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(QImage(QStringLiteral("assets/icon.png")).size(), QSize(256, 256));
}

TEST_F(CreateIconTest, TheToolReportsSuccessOnStdoutAndFailureInOneLineOnStderr)
{
    QProcess tool;
    // The child process is given its folder explicitly, the same one the fixture uses.
    tool.setWorkingDirectory(work_.path());
    tool.start(QStringLiteral(CREATE_ICON_TOOL), {});
    ASSERT_TRUE(tool.waitForFinished());
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_EQ(tool.readAllStandardOutput(), "[Icono generado] assets/icon.ico y assets/icon.png\n");
    EXPECT_EQ(tool.readAllStandardError(), "");

    // The first run left a folder named assets, which has to go before a file can take that name.
    ASSERT_TRUE(QDir(QStringLiteral("assets")).removeRecursively());
    QFile blocker(QStringLiteral("assets"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    tool.start(QStringLiteral(CREATE_ICON_TOOL), {});
    ASSERT_TRUE(tool.waitForFinished());
    EXPECT_NE(tool.exitCode(), 0);
    EXPECT_EQ(tool.readAllStandardOutput(), "");
    const QByteArray error = tool.readAllStandardError();
    EXPECT_EQ(error, "create_icon: cannot create folder assets\n");
}

} // namespace
