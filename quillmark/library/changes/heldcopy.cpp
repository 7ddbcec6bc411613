#include "quillmark/library/changes/heldcopy.h"

#include "common/platform/fileops.h"

#include "quillmark/library/changes/storefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

namespace quillmark::HeldCopy {

namespace {
using Op = StoreFiles::Op;

int copyFlushed(StoreFiles& files, const QString& from, const QString& to, qint64 size)
{
    // Our temporary-file pattern, so a start after a kill removes a part-made copy.
    const QString temporary =
        QDir(QFileInfo(to).path())
            .filePath(QStringLiteral(".hold-qmk-%1-%2-0.tmp")
                          .arg(QCoreApplication::applicationPid())
                          .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    int rc = files.run(Op::Copy, from, temporary);
    // Some copies report a full disk as an I/O error: the room left says which it was.
    if (rc != 0 && rc != ENOSPC && size > 0) {
        const auto free = qmk::FileOps::freeBytes(QFileInfo(to).path());
        if (free && qint64(*free) < size)
            rc = ENOSPC;
    }
    if (rc == 0)
        rc = files.run(Op::Sync, temporary);
    // A short copy (a full disk that the copy did not report) is no copy.
    if (rc == 0 && size >= 0 && QFileInfo(temporary).size() != size)
        rc = ENOSPC;
    if (rc == 0)
        rc = files.run(Op::Rename, temporary, to);
    if (rc != 0)
        files.run(Op::Remove, temporary);
    return rc;
}
} // namespace

int make(StoreFiles& files, const QString& from, const QString& to, qint64 size)
{
    const QString folder = QFileInfo(to).path();
    if (!QDir().mkpath(folder))
        return QFileInfo(QFileInfo(folder).path()).isWritable() ? ENOSPC : EACCES;
    // A second name for the same data costs nothing where the holding folder shares the disk.
    int rc = files.run(Op::Link, from, to);
    if (rc != 0)
        rc = copyFlushed(files, from, to, size);
    if (rc == 0 && !isWhole(to, size))
        rc = ENOSPC;
    if (rc != 0) {
        files.run(Op::Remove, to);
        QDir().rmdir(folder);
    }
    return rc;
}

int flushFolder(StoreFiles& files, const QString& held)
{
    return files.run(Op::SyncFolder, QFileInfo(held).path());
}

bool isWhole(const QString& held, qint64 size)
{
    if (held.isEmpty())
        return false;
    const QFileInfo info(held);
    return info.isFile() && (size < 0 || info.size() == size);
}

void drop(StoreFiles& files, const QString& held)
{
    if (held.isEmpty())
        return;
    files.run(Op::Remove, held);
    // rmdir only removes a folder that is empty.
    QDir().rmdir(QFileInfo(held).path());
    QDir().rmdir(QFileInfo(QFileInfo(held).path()).path());
}

} // namespace quillmark::HeldCopy
