#include "quillmark/maintenance/voicepack.h"

#include "common/gamefolder/gamefolder.h"
#include "common/platform/fileops.h"
#include "common/settings/configsettings.h"
#include "common/settings/settingsfile.h"
#include "quillmark/maintenance/packchecks.h"
#include "quillmark/maintenance/zipextractor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(VoicePack)
};
} // namespace

using namespace qmk;

namespace quillmark {

namespace VoicePack {
namespace {
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool isFolder(const QString& path)
{
    return QFileInfo(path).isDir();
}

// Puts the unpacked folder into place: a rename when both sides share a file system, else a
// whole-tree copy (the unpack folder is deleted afterwards in both cases).
bool place(const QString& from, const QString& to)
{
    // Whatever stands at the target was not moved aside: never overwrite or delete it.
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return false;
    QDir().mkpath(QFileInfo(to).absolutePath());
    if (QDir().rename(from, to))
        return true;
    if (FileOps::copyFolder(from, to))
        return true;
    FileOps::removeFolder(to);
    return false;
}

struct Undo
{
    QList<Pair> renamed; // game folder moved to its backup
    QList<Pair> placed;  // pack folder put at the game folder

    void run() const
    {
        for (auto it = placed.crbegin(); it != placed.crend(); ++it)
            FileOps::removeFolder(it->gameFolder);
        for (auto it = renamed.crbegin(); it != renamed.crend(); ++it)
            QDir().rename(it->backupFolder, it->gameFolder);
    }
};

// Which pairs the pack replaces: champions gates the first two pairs; each pair also needs its
// own folder in the pack, so a folder the pack lacks is never moved aside.
QList<bool> pairsInPack(const QList<Pair>& pairs)
{
    const bool champions = isFolder(pairs[0].packFolder);
    QList<bool> applies;
    for (int i = 0; i < pairs.size(); ++i)
        applies << ((i >= 2 || champions) && isFolder(pairs[i].packFolder));
    return applies;
}

// Why the swap must not start: the pack replaces no folder, or a backup it would need already
// stands there (it may hold the game's own voice files). Empty when the swap may start.
QString refusalBeforeSwap(const QList<Pair>& pairs, const QList<bool>& applies)
{
    if (!applies.contains(true))
        return Tx::tr(
            "语音包中没有可用的语音文件夹（champions、tutorial、Characters、Shared），未做任何更改。");
    for (int i = 0; i < pairs.size(); ++i) {
        if (applies[i] && QFileInfo::exists(pairs[i].backupFolder))
            return Tx::tr("备份文件夹「") + native(pairs[i].backupFolder) +
                   Tx::tr("」已存在，为保护游戏原有语音文件，已停止挂载。请先清除语音包。");
    }
    return {};
}

// Moves the game's folders that the pack replaces aside and puts the pack's in their place:
// champions and tutorial one after the other, then Characters and Shared both aside before either
// goes in. Every step taken is noted in `undo`. `stepDone` is called after the first two pairs and
// after each later step. Returns what failed, or an empty text.
QString swapFolders(const QList<Pair>& pairs, const QList<bool>& applies, Undo& undo,
                    const std::function<void()>& stepDone)
{
    const auto moveAside = [&](int i) -> bool {
        const Pair& p = pairs[i];
        if (!isFolder(p.gameFolder))
            return true; // nothing of the game's to keep
        if (!QDir().rename(p.gameFolder, p.backupFolder))
            return false;
        undo.renamed << p;
        return true;
    };
    const auto putIn = [&](int i) -> bool {
        const Pair& p = pairs[i];
        if (!place(p.packFolder, p.gameFolder))
            return false;
        undo.placed << p;
        return true;
    };
    const auto renameFailed = [&](int i) {
        return Tx::tr("无法重命名「") + native(pairs[i].gameFolder) + Tx::tr("」。");
    };
    const auto copyFailed = [&](int i) {
        return Tx::tr("无法复制语音文件夹到「") + native(pairs[i].gameFolder) + Tx::tr("」。");
    };

    for (int i = 0; i < 2; ++i) {
        if (!applies[i])
            continue;
        if (!moveAside(i))
            return renameFailed(i);
        if (!putIn(i))
            return copyFailed(i);
    }
    stepDone();
    for (int i = 2; i < 4; ++i) {
        if (applies[i] && !moveAside(i))
            return renameFailed(i);
        stepDone();
    }
    for (int i = 2; i < 4; ++i) {
        if (applies[i] && !putIn(i))
            return copyFailed(i);
        stepDone();
    }
    return {};
}
} // namespace

QList<Pair> Pairs(const QString& gameDir, const QString& runDir)
{
    const QDir game(gameDir);
    const QDir sou(QDir(runDir).filePath(UnpackFolder));
    const auto pair = [&](const QString& rel, const QString& leaf) {
        const QString folder = game.filePath(rel + leaf);
        return Pair{folder, folder + QStringLiteral("_1"), sou.filePath(leaf)};
    };
    const QString air = QStringLiteral("Air/assets/sounds/zh_CN/");
    const QString vo = QStringLiteral("Game/DATA/Sounds/Wwise/VO/zh_CN/");
    return {pair(air, QStringLiteral("champions")), pair(air, QStringLiteral("tutorial")),
            pair(vo, QStringLiteral("Characters")), pair(vo, QStringLiteral("Shared"))};
}

QString NameOf(const QString& chosenFile)
{
    QString name = QFileInfo(chosenFile).fileName();
    name.remove(QStringLiteral(".sou"), Qt::CaseSensitive);
    return name;
}

QString Status(const QString& runDir)
{
    return ConfigSettings::MountedVoice.stored(SettingsFile::inRunDir(runDir)).value_or(NotMounted);
}

PackOutcome Mount(const QString& gameDir, const QString& runDir, const QString& souFile,
                  const Progress& progress, const PackChecks::FreeSpace& freeSpace)
{
    const auto setProgress = [&](int p) {
        if (progress)
            progress(p);
    };
    if (gameDir.isEmpty())
        return {false, {}, GameFolder::NoGameDirMessage()};
    const QString name = NameOf(souFile);
    if (const QString refused = PackChecks::StorableName(name, NotMounted); !refused.isEmpty())
        return {false, {}, refused};
    const QString unpack = QDir(runDir).filePath(UnpackFolder);
    // A folder left by an interrupted run must not mix with this pack.
    if (!FileOps::removeFolder(unpack))
        return {false, {}, Tx::tr("无法清空临时文件夹「") + native(unpack) + Tx::tr("」。")};

    int percent = 0;
    // The unpacked folders land in RunDir first and are then renamed or copied into the game's
    // folders, so both drives must hold the whole pack.
    const ZipExtractor::Result unzipped = ZipExtractor::Extract(
        souFile, unpack,
        [&](double pct) {
            percent = int(pct / 2);
            setProgress(percent);
        },
        [&](quint64 declared) {
            return PackChecks::RoomFor(declared, {runDir, gameDir}, freeSpace);
        });
    if (!unzipped.ok) {
        FileOps::removeFolder(unpack);
        return {false, {}, unzipped.error};
    }

    const QList<Pair> pairs = Pairs(gameDir, runDir);
    const QList<bool> applies = pairsInPack(pairs);
    if (const QString refused = refusalBeforeSwap(pairs, applies); !refused.isEmpty()) {
        FileOps::removeFolder(unpack);
        return {false, {}, refused};
    }

    Undo undo;
    const auto fail = [&](const QString& text) {
        undo.run();
        FileOps::removeFolder(unpack);
        return PackOutcome{false, {}, text + Tx::tr("已恢复游戏原有的语音文件夹。")};
    };
    if (const QString failed = swapFolders(pairs, applies, undo, [&] { setProgress(percent += 10); });
        !failed.isEmpty())
        return fail(failed);

    // A pack that is not remembered could not be cleared from the window: take it back out.
    const SettingsFile settings = SettingsFile::inRunDir(runDir);
    if (!ConfigSettings::MountedVoice.write(settings, name))
        return fail(Tx::tr("无法把语音包名称写入「") + native(settings.path()) + Tx::tr("」。"));
    FileOps::removeFolder(unpack);
    return {true, name, {}};
}

PackOutcome Clear(const QString& gameDir, const QString& runDir, const QString& shownName,
                  const Progress& progress)
{
    if (gameDir.isEmpty())
        return {false, {}, GameFolder::NoGameDirMessage()};
    int percent = 0;
    for (const Pair& p : Pairs(gameDir, runDir)) {
        if (isFolder(p.backupFolder)) {
            if (!FileOps::removeFolder(p.gameFolder))
                return {
                    false, {}, Tx::tr("无法删除「") + native(p.gameFolder) + Tx::tr("」，语音包未清除完。")};
            if (!QDir().rename(p.backupFolder, p.gameFolder))
                return {false,
                        {},
                        Tx::tr("无法把「") + native(p.backupFolder) + Tx::tr("」恢复为「") +
                            native(p.gameFolder) + Tx::tr("」，语音包未清除完。")};
        }
        percent += 25;
        if (progress)
            progress(percent);
    }
    ConfigSettings::MountedVoice.remove(SettingsFile::inRunDir(runDir));
    return {true, shownName, {}};
}
} // namespace VoicePack

} // namespace quillmark
