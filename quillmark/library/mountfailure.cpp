#include "quillmark/library/mountfailure.h"

#include "common/gamefolder/gamefolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <memory>
#include <unzip.h>

using namespace qmk;

namespace quillmark {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(MountFailure)
};
struct UnzCloser
{
    void operator()(void* zip) const { unzClose(zip); }
};
} // namespace

QString MountFailure::beforeMount(const QString& sourcePath)
{
    QFile file(sourcePath);
    if (QFileInfo(sourcePath).isDir())
        return NotZip();
    if (!file.open(QIODevice::ReadOnly))
        return NotReadable().arg(file.exists() ? file.errorString() : Tx::tr("文件不存在"));
    // The end record of the archive (without a comment): an archive of no entries is refused
    // as a whole by the ZIP reader, but deserves its own reason.
    constexpr qint64 EndRecordSize = 22;
    QByteArray end;
    if (file.size() >= EndRecordSize && file.seek(file.size() - EndRecordSize))
        end = file.read(EndRecordSize);
    if (file.error() != QFileDevice::NoError)
        return NotReadable().arg(file.errorString());
    file.close();
    // Only the central directory is read: cheap even for a large archive.
    std::unique_ptr<void, UnzCloser> zip(unzOpen64(QFile::encodeName(sourcePath).constData()));
    if (!zip) {
        const bool noEntries = end.size() == EndRecordSize &&
                               end.startsWith(QByteArrayLiteral("PK\x05\x06")) && end.at(10) == 0 &&
                               end.at(11) == 0;
        return noEntries ? EmptyZip() : NotZip();
    }
    if (unzGoToFirstFile(zip.get()) != UNZ_OK)
        return EmptyZip();
    return {};
}

QString MountFailure::afterRefusal(const QString& gameDir, const QString& sourcePath)
{
    const QString gameFolder = GameFolder::gameSubDir(gameDir);
    if (!QFileInfo(gameFolder).isDir())
        return NoGameFolder();
    if (QFileInfo::exists(GameFolder::archivePath(gameDir, QFileInfo(sourcePath).fileName())))
        return NameTaken();
    const QStorageInfo disk(gameFolder);
    const qint64 needed = QFileInfo(sourcePath).size();
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < needed + 64 * 1024) {
        const auto mb = [](qint64 bytes) { return QString::number(double(bytes) / (1024 * 1024), 'f', 1); };
        return DiskFull().arg(mb(needed), mb(disk.bytesAvailable()));
    }
    return EngineRefused();
}

QString MountFailure::line(const QString& fileName, const QString& reason)
{
    return fileName + Tx::tr("：") + reason;
}

} // namespace quillmark
