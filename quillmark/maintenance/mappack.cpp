#include "maintenance/mappack.h"

#include "gamefolder/gamefolder.h"
#include "settings/settingsfile.h"
#include "settings/settingskeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace MapPack {
QString NameOf(const QString& chosenFile)
{
    QString name = QFileInfo(chosenFile).fileName();
    name.remove(QStringLiteral(".map"), Qt::CaseSensitive);
    return name;
}

QString Status(const QString& runDir)
{
    return SettingsFile::inRunDir(runDir).read(SettingsKeys::Mt, SettingsKeys::Map, NotMounted);
}

PackOutcome Mount(const QString& gameDir, const QString& runDir, const QString& chosenFile,
                  const std::function<int(const QString&, int)>& enableOperation)
{
    if (gameDir.isEmpty())
        return {false, {}, GameFolder::NoGameDirMessage};
    const QString target = GameFolder::archivePath(gameDir, ArchiveName);
    // Copy beside the target, then replace it, so a failed copy leaves the earlier map whole.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(chosenFile, part)) {
        QFile::remove(part);
        return {false,
                {},
                QStringLiteral("地图包复制失败：无法把「") + QDir::toNativeSeparators(chosenFile) +
                    QStringLiteral("」复制到「") + QDir::toNativeSeparators(target) + QStringLiteral("」。")};
    }
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        return {false,
                {},
                QStringLiteral("地图包挂载失败：无法写入「") + QDir::toNativeSeparators(target) +
                    QStringLiteral("」。")};
    }
    if (!GameFolder::isListed(GameFolder::readListText(gameDir), ArchiveName) && enableOperation)
        enableOperation(ArchiveName, 1);
    const QString name = NameOf(chosenFile);
    SettingsFile::inRunDir(runDir).write(SettingsKeys::Mt, SettingsKeys::Map, name);
    return {true, name, {}};
}

bool Clear(const QString& runDir, const std::function<int(const QString&)>& uninstallSkin)
{
    if (!uninstallSkin || uninstallSkin(ArchiveName) != 1)
        return false;
    SettingsFile::inRunDir(runDir).remove(SettingsKeys::Mt, SettingsKeys::Map);
    return true;
}
} // namespace MapPack
