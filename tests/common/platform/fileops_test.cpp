/*
 * Exercises recursive folder copy and removal on real files in temporary folders. Each test builds
 * a small tree with writeFile, runs the operation and compares what is left on disk through
 * readFile. The refusals matter as much as the successes, since a wrong path here would copy or
 * delete the wrong tree.
 */
#include "common/platform/fileops.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qmk;

namespace {

// Creates missing parent folders first, so tests can name deep paths directly. The file is closed
// on return, before the operation under test sees it.
void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The marker text keeps a file that cannot be opened apart from one that exists but is empty.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(FileOps, CopiesAFolderTreeOverwritingWhatIsThere)
{
    QTemporaryDir dir;
    const QDir base(dir.path());
    writeFile(base.filePath(QStringLiteral("src/a.txt")), "new a");
    writeFile(base.filePath(QStringLiteral("src/语音/b.sou")), "b");
    // A copy that made folders only on the way to their files would lose this one.
    QDir().mkpath(base.filePath(QStringLiteral("src/empty")));
    // The longer old text shows up a copy that overwrites without truncating, as its tail would
    // remain.
    writeFile(base.filePath(QStringLiteral("dst/a.txt")), "old a, longer than the new one");
    writeFile(base.filePath(QStringLiteral("dst/keep.txt")), "kept");

    EXPECT_TRUE(
        FileOps::copyFolder(base.filePath(QStringLiteral("src")), base.filePath(QStringLiteral("dst"))));
    EXPECT_EQ(readFile(base.filePath(QStringLiteral("dst/a.txt"))), "new a");
    EXPECT_EQ(readFile(base.filePath(QStringLiteral("dst/语音/b.sou"))), "b");
    EXPECT_TRUE(QFileInfo(base.filePath(QStringLiteral("dst/empty"))).isDir());
    EXPECT_EQ(readFile(base.filePath(QStringLiteral("dst/keep.txt"))), "kept");
    EXPECT_EQ(readFile(base.filePath(QStringLiteral("src/a.txt"))), "new a");

    // A new target folder is created, parents included.
    EXPECT_TRUE(
        FileOps::copyFolder(base.filePath(QStringLiteral("src")), base.filePath(QStringLiteral("x/y"))));
    EXPECT_EQ(readFile(base.filePath(QStringLiteral("x/y/语音/b.sou"))), "b");
}

TEST(FileOps, RefusesCopiesThatCannotWork)
{
    QTemporaryDir dir;
    const QDir base(dir.path());
    writeFile(base.filePath(QStringLiteral("src/a.txt")), "a");
    EXPECT_FALSE(
        FileOps::copyFolder(base.filePath(QStringLiteral("missing")), base.filePath(QStringLiteral("dst"))));
    EXPECT_FALSE(FileOps::copyFolder(base.filePath(QStringLiteral("src/a.txt")),
                                     base.filePath(QStringLiteral("dst"))));
    // A target inside the source could make the copy meet its own output and descend without end.
    EXPECT_FALSE(FileOps::copyFolder(base.filePath(QStringLiteral("src")),
                                     base.filePath(QStringLiteral("src/inner"))));
    EXPECT_FALSE(FileOps::copyFolder(QString(), base.filePath(QStringLiteral("dst"))));
    EXPECT_FALSE(QFileInfo::exists(base.filePath(QStringLiteral("src/inner"))));
}

TEST(FileOps, RemovesAFolderTreeButNotWhatALinkPointsAt)
{
    QTemporaryDir dir;
    const QDir base(dir.path());
    writeFile(base.filePath(QStringLiteral("SOU_1/deep/er/x.sou")), "x");
    writeFile(base.filePath(QStringLiteral("outside/precious.txt")), "p");
    // The link points at a folder, so a removal that followed it would delete precious.txt.
    ASSERT_TRUE(
        QFile::link(base.filePath(QStringLiteral("outside")), base.filePath(QStringLiteral("SOU_1/link"))));

    EXPECT_TRUE(FileOps::removeFolder(base.filePath(QStringLiteral("SOU_1"))));
    EXPECT_FALSE(QFileInfo::exists(base.filePath(QStringLiteral("SOU_1"))));
    EXPECT_EQ(readFile(base.filePath(QStringLiteral("outside/precious.txt"))), "p");

    // A folder that is already absent counts as removed, but an empty path is an error; QDir would
    // take it for the current folder.
    EXPECT_TRUE(FileOps::removeFolder(base.filePath(QStringLiteral("never-was"))));
    EXPECT_FALSE(FileOps::removeFolder(QString()));
}

} // namespace
