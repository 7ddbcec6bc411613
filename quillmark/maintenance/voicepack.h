#pragma once

#include "quillmark/maintenance/packchecks.h"
#include "quillmark/maintenance/packoutcome.h"

#include <QList>
#include <QString>
#include <functional>

namespace quillmark {

// The voice pack: a ".sou" ZIP of replacement voice folders. Mounting unpacks it into
// RunDir/SOU_1, moves each game voice folder that the pack replaces aside under its "_1" backup
// name and puts the pack's folder in its place; clearing puts the game's folders back. The
// mounted pack's name is remembered as Mt/Sou.
//
// Both actions are long and run off the window's thread (see PackJob); progress goes 0..100.
// Unlike a plain batch of renames, every step is checked: a failure is reported and what was
// already moved is moved back, so the game never loses a voice folder.
namespace VoicePack {
// Stored in config.ini as written here; translated only where shown.
inline const QString NotMounted = QStringLiteral(QT_TRANSLATE_NOOP("PackStatus", "未挂载"));
inline const QString UnpackFolder = QStringLiteral("SOU_1");

struct Pair
{
    QString gameFolder;   // e.g. GameDir/Air/assets/sounds/zh_CN/champions
    QString backupFolder; // the same with "_1"
    QString packFolder;   // RunDir/SOU_1/champions
};

// The four folder pairs, in order: champions, tutorial, Characters, Shared.
QList<Pair> Pairs(const QString& gameDir, const QString& runDir);

// The file name with every ".sou" removed (case-sensitive).
QString NameOf(const QString& chosenFile);
// Mt/Sou, or "未挂载".
QString Status(const QString& runDir);

using Progress = std::function<void(int percent)>;

// Refuses, with nothing changed, a pack whose name cannot be remembered, an archive that is
// encrypted or unsafe, and one whose declared contents (with a margin) do not fit on the drive of
// RunDir or of the game; `freeSpace` tells the free bytes of a drive (default: the platform's).
PackOutcome Mount(const QString& gameDir, const QString& runDir, const QString& souFile,
                  const Progress& progress = {}, const PackChecks::FreeSpace& freeSpace = {});
// Restores every pair that has a backup, removes Mt/Sou. `shownName` is the status shown before
// the clear (it names the toast).
PackOutcome Clear(const QString& gameDir, const QString& runDir, const QString& shownName,
                  const Progress& progress = {});
} // namespace VoicePack

} // namespace quillmark
