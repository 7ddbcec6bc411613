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

namespace {
QString previousPath(const QString& target)
{
    return target + QStringLiteral(".previous");
}

// Puts the earlier map (or none) back in place of a new one that did not make it.
void putBackEarlier(const QString& target, const QString& previous)
{
    QFile::remove(target);
    if (QFileInfo::exists(previous))
        QFile::rename(previous, target);
}
} // namespace

PackOutcome Mount(const QString& gameDir, const QString& runDir, const QString& chosenFile,
                  const std::function<int(const QString&, int)>& enableOperation,
                  const PackChecks::FreeSpace& freeSpace, const std::function<void()>& step)
{
    const auto stepDone = [&step] {
        if (step)
            step();
    };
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
    const QString previous = previousPath(target);
    QFile::remove(part);
    if (!QFile::copy(chosenFile, part)) {
        QFile::remove(part);
        return {false,
                {},
                Tx::tr("地图包复制失败：无法把「") + QDir::toNativeSeparators(chosenFile) +
                    Tx::tr("」复制到「") + QDir::toNativeSeparators(target) + Tx::tr("」。")};
    }
    stepDone();
    // The earlier map steps aside (not deleted) until the new one is in and named.
    QFile::remove(previous);
    if (QFileInfo::exists(target) && !QFile::rename(target, previous)) {
        QFile::remove(part);
        return {false,
                {},
                Tx::tr("地图包挂载失败：无法写入「") + QDir::toNativeSeparators(target) + Tx::tr("」。")};
    }
    stepDone();
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        putBackEarlier(target, previous);
        return {false,
                {},
                Tx::tr("地图包挂载失败：无法写入「") + QDir::toNativeSeparators(target) + Tx::tr("」。")};
    }
    stepDone();
    if (!GameFolder::isListed(GameFolder::readListText(gameDir), ArchiveName) &&
        (!enableOperation || enableOperation(ArchiveName, 1) != 1)) {
        putBackEarlier(target, previous);
        return {false,
                {},
                Tx::tr("地图包挂载失败：引擎未能把「") + ArchiveName + Tx::tr("」加入游戏的压缩包列表。")};
    }
    stepDone();
    const SettingsFile settings = SettingsFile::inRunDir(runDir);
    if (!ConfigSettings::MountedMap.write(settings, name))
        return {false,
                {},
                Tx::tr("地图包已放入游戏，但无法把名称写入「") + QDir::toNativeSeparators(settings.path()) +
                    Tx::tr("」。")};
    stepDone();
    QFile::remove(previous);
    stepDone();
    return {true, name, {}};
}

bool RollBack(const QString& gameDir, const QString& runDir, const QString& chosenFile, bool hadMap,
              const std::function<int(const QString&, int)>& enableOperation,
              const std::function<int(const QString&)>& uninstallSkin)
{
    const QString target = GameFolder::archivePath(gameDir, ArchiveName);
    const QString previous = previousPath(target);
    QFile::remove(target + QStringLiteral(".part"));
    const bool listed = GameFolder::isListed(GameFolder::readListText(gameDir), ArchiveName);
    if (Status(runDir) == NameOf(chosenFile) && QFileInfo::exists(target) && listed) {
        // The name was stored: the mount had done everything but drop the earlier copy.
        QFile::remove(previous);
        return true;
    }
    if (QFileInfo::exists(previous)) {
        putBackEarlier(target, previous);
        if (!listed && enableOperation)
            enableOperation(ArchiveName, 1);
    } else if (!hadMap && QFileInfo::exists(target)) {
        // The new map alone: out of the list and out of the folder.
        if (!uninstallSkin || uninstallSkin(ArchiveName) != 1) {
            if (listed && enableOperation)
                enableOperation(ArchiveName, 0);
            QFile::remove(target);
        }
    }
    return false;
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
