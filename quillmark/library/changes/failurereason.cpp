/*
 * Turns an errno value into a sentence for the player, looking at the file system at the time of
 * the call. of() finds the nearest existing folder and picks the text by error. Full-disk errors
 * go on to fullText(), where the place decides the wording.
 */
#include "quillmark/library/changes/failurereason.h"

#include "common/platform/fileops.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <system_error>

namespace quillmark::FailureReason {

namespace {
struct Tx
{
    // Gives the free functions here a tr() with the FailureReason context.
    Q_DECLARE_TR_FUNCTIONS(FailureReason)
};

QString fullText(Place place, qint64 needed, qint64 freeMb)
{
    switch (place) {
    case Place::Holding:
        return holdingFull(needed);
    case Place::Game:
        return Tx::tr("游戏Game文件夹所在的磁盘空间不足，需要 %1 MB，可用 %2 MB")
            .arg(megabytes(needed))
            .arg(freeMb);
    case Place::RunDir:
        break;
    }
    return Tx::tr("程序文件夹所在的磁盘空间不足，需要 %1 MB，可用 %2 MB").arg(megabytes(needed)).arg(freeMb);
}

// The nearest folder of `path` that exists (the path itself when it is one).
QString existingFolder(const QString& path)
{
    QFileInfo info(path);
    QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    // The target may not exist yet, so this climbs until a folder does. A root is its own parent,
    // which ends the loop.
    while (!QFileInfo(folder).isDir() && QFileInfo(folder).absolutePath() != folder)
        folder = QFileInfo(folder).absolutePath();
    return folder;
}
} // namespace

qint64 megabytes(qint64 bytes)
{
    constexpr qint64 Mb = 1024 * 1024;
    // Rounds up: 1048576 bytes give 1, 1048577 give 2.
    return bytes <= 0 ? 0 : (bytes + Mb - 1) / Mb;
}

QString holdingFull(qint64 neededBytes)
{
    return Tx::tr("暂存区空间不足，需要 %1 MB").arg(megabytes(neededBytes));
}

QString of(int error, Place place, const QString& path, qint64 neededBytes)
{
    const QString folder = existingFolder(path);
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    {
        const auto free = qmk::FileOps::freeBytes(folder);
        // Free space is rounded down while the need is rounded up, and shows as 0 when it cannot
        // be read.
        return fullText(place, neededBytes, free ? qint64(*free / (1024 * 1024)) : 0);
    }
    case EACCES:
    case EPERM:
    case EROFS:
        // Only a folder or file that really is read-only is called so.
        if (error == EROFS || !QFileInfo(folder).isWritable())
            return Tx::tr("文件夹是只读的：%1").arg(QDir::toNativeSeparators(folder));
        // The folder is writable at this point, so the file itself is tested before the general
        // no-permission text is used.
        if (QFileInfo(path).exists() && !QFileInfo(path).isWritable())
            return Tx::tr("文件是只读的：%1").arg(QDir::toNativeSeparators(path));
        return Tx::tr("没有权限写入：%1").arg(QDir::toNativeSeparators(path));
    case EBUSY:
    case ETXTBSY:
        return Tx::tr("文件正被其他程序使用（游戏是否正在运行？）");
    case ENAMETOOLONG:
    case EILSEQ:
        return Tx::tr("文件名无法使用：%1").arg(QFileInfo(path).fileName());
    default:
        break;
    }
    return QString::fromStdString(std::generic_category().message(error));
}

} // namespace quillmark::FailureReason
