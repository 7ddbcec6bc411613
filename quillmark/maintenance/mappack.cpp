#include "quillmark/maintenance/mappack.h"

#include "common/gamefolder/gamefolder.h"
#include "common/settings/configsettings.h"
#include "common/settings/settingsfile.h"
#include "quillmark/maintenance/zipextractor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(MapPack)
};
} // namespace

using namespace qmk;

namespace quillmark {

namespace MapPack {
QString NameOf(const QString& chosenFile)
{
    QString name = QFileInfo(chosenFile).fileName();
    name.remove(QStringLiteral(".map"), Qt::CaseSensitive);
    return name;
}

QString Status(const QString& runDir)
{
    return ConfigSettings::MountedMap.stored(SettingsFile::inRunDir(runDir)).value_or(NotMounted);
}

PackOutcome Mount(const QString& gameDir, const QString& runDir, const QString& chosenFile,
                  const std::function<int(const QString&, int)>& enableOperation,
                  const PackChecks::FreeSpace& freeSpace)
{
    if (gameDir.isEmpty())
        return {false, {}, GameFolder::NoGameDirMessage()};
    const QString name = NameOf(chosenFile);
    if (const QString refused = PackChecks::StorableName(name, NotMounted); !refused.isEmpty())
        return {false, {}, refused};
    // The game loads the map like a skin archive: anything that is not a readable ZIP would only
    // be listed for the game to fail on.
    if (const ZipExtractor::Result zip = ZipExtractor::Check(chosenFile); !zip.ok)
        return {false, {}, Tx::tr("地图包挂载失败：") + zip.error + Tx::tr("未做任何更改。")};
    const QString target = GameFolder::archivePath(gameDir, ArchiveName);
    // The copy stands beside the earlier map until it replaces it.
    if (const QString refused = PackChecks::RoomFor(quint64(QFileInfo(chosenFile).size()),
                                                    {QFileInfo(target).absolutePath()}, freeSpace);
        !refused.isEmpty())
        return {false, {}, refused};
    // Copy beside the target, then replace it, so a failed copy leaves the earlier map whole.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(chosenFile, part)) {
        QFile::remove(part);
        return {false,
                {},
                Tx::tr("地图包复制失败：无法把「") + QDir::toNativeSeparators(chosenFile) +
                    Tx::tr("」复制到「") + QDir::toNativeSeparators(target) + Tx::tr("」。")};
    }
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        return {false,
                {},
                Tx::tr("地图包挂载失败：无法写入「") + QDir::toNativeSeparators(target) + Tx::tr("」。")};
    }
    if (!GameFolder::isListed(GameFolder::readListText(gameDir), ArchiveName) &&
        (!enableOperation || enableOperation(ArchiveName, 1) != 1))
        return {false,
                {},
                Tx::tr("地图包挂载失败：引擎未能把「") + ArchiveName + Tx::tr("」加入游戏的压缩包列表。")};
    const SettingsFile settings = SettingsFile::inRunDir(runDir);
    if (!ConfigSettings::MountedMap.write(settings, name))
        return {false,
                {},
                Tx::tr("地图包已放入游戏，但无法把名称写入「") + QDir::toNativeSeparators(settings.path()) +
                    Tx::tr("」。")};
    return {true, name, {}};
}

PackOutcome Clear(const QString& runDir, const std::function<int(const QString&)>& uninstallSkin)
{
    const QString shown = Status(runDir);
    if (!uninstallSkin || uninstallSkin(ArchiveName) != 1)
        return {false, shown,
                Tx::tr("清除地图包失败：引擎未能从游戏中移除「") + ArchiveName +
                    Tx::tr("」。请关闭游戏后重试。")};
    ConfigSettings::MountedMap.remove(SettingsFile::inRunDir(runDir));
    return {true, shown, {}};
}
} // namespace MapPack

} // namespace quillmark
