// Files given from outside: archives and packs apart, each file once however often and by
// whatever name it is given, until its batch has finished.
#include "quillmark/library/openedfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillmark;

namespace {
QString touch(const QTemporaryDir& dir, const QString& name)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    return f.fileName();
}

TEST(OpenedFiles, SortsArchivesFromPacksAndTakesEachFileOnce)
{
    QTemporaryDir dir;
    const QString a = touch(dir, QStringLiteral("a.zip"));
    const QString b = touch(dir, QStringLiteral("b.zip"));
    const QString map = touch(dir, QStringLiteral("x.MAP"));
    const QString sou = touch(dir, QStringLiteral("v.sou"));
    QDir().mkpath(dir.filePath(QStringLiteral("folder")));
    OpenedFiles opened;
    int waiting = 0;
    QObject::connect(&opened, &OpenedFiles::waiting, [&] { ++waiting; });

    opened.add({QStringLiteral("--new-window"), a, map, dir.filePath(QStringLiteral("folder")),
                dir.filePath(QStringLiteral("missing.zip")), b});
    EXPECT_EQ(waiting, 1);
    // The same file again, by another name, while it waits.
    opened.add({dir.path() + QStringLiteral("/folder/../a.zip"), sou});
    EXPECT_EQ(waiting, 2);
    opened.add({a});
    EXPECT_EQ(waiting, 2) << "nothing new";
    EXPECT_EQ(opened.takeArchives(), (QStringList{a, b}));
    EXPECT_EQ(opened.takePacks(), (QStringList{map, sou}));
    EXPECT_FALSE(opened.hasWaiting());

    // While the batch runs, it is not queued again; afterwards it may be.
    opened.add({b});
    EXPECT_FALSE(opened.hasWaiting());
    opened.finished();
    opened.add({b});
    EXPECT_EQ(opened.takeArchives(), QStringList{b});
}
} // namespace
