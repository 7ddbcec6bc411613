#include "quillmark/library/removalfailure.h"

#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"

#include <QFileInfo>

using namespace qmk;

namespace quillmark {

namespace {
// Not writable for this user, or marked read-only for everyone: an administrator may write
// anything, yet the engine and the game's updater respect the read-only mark.
bool markedReadOnly(const QFileInfo& info)
{
    const QFileDevice::Permissions p = info.permissions();
    return !(p & QFileDevice::WriteUser) ||
           !(p & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}
} // namespace

QString RemovalFailure::afterRefusal(EngineBinding& engine, const QString& gameDir, const QString& fileName,
                                     bool existedBefore)
{
    if (!engine.load())
        return EngineUnavailable().arg(engine.error());
    const QFileInfo archive(GameFolder::archivePath(gameDir, fileName));
    if (!existedBefore || !archive.exists())
        return Missing();
    if (markedReadOnly(QFileInfo(archive.absolutePath())))
        return FolderReadOnly();
    if (markedReadOnly(archive))
        return FileReadOnly();
    return Refused();
}
} // namespace quillmark
