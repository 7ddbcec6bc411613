#pragma once

#include "quillmark/maintenance/packchecks.h"
#include "quillmark/maintenance/packoutcome.h"

#include <QString>
#include <functional>

namespace quillmark {

// The map pack: a ".map" archive copied into the game's Game folder as "QMMap.zip" and listed
// like a skin archive. Its name is remembered as Mt/Map.
namespace MapPack {
inline const QString ArchiveName = QStringLiteral("QMMap.zip");
// Stored in config.ini as written here; translated only where shown.
inline const QString NotMounted = QStringLiteral(QT_TRANSLATE_NOOP("PackStatus", "未挂载"));

// The remembered name: the file name with every ".map" removed (case-sensitive).
QString NameOf(const QString& chosenFile);
// Mt/Map, or "未挂载".
QString Status(const QString& runDir);

// Copies the pack in (replacing an earlier map), lists it through `enableOperation(name, 1)` if
// the list does not name it yet, and stores its name. Refused with nothing changed: a name that
// cannot be remembered, a file that is not a readable ZIP, a pack that (with a margin) does not fit
// on the game's drive (`freeSpace`, default the platform's). A failed copy or an engine that does
// not list the archive is reported, stores nothing and puts the earlier map back.
// The earlier map waits beside the new one as "QMMap.zip.previous" until the new name is stored,
// so that RollBack() can return to it after a crash. `step` is called after each file-system step.
PackOutcome Mount(const QString& gameDir, const QString& runDir, const QString& chosenFile,
                  const std::function<int(const QString&, int)>& enableOperation,
                  const PackChecks::FreeSpace& freeSpace = {}, const std::function<void()>& step = {});

// After a Mount() of `chosenFile` that was cut short: keeps it when it got as far as storing its
// name (and then drops the earlier map's copy), else returns the game folder and the stored name
// to the earlier map, or to no map when `hadMap` is false. Returns true when the mount was kept.
bool RollBack(const QString& gameDir, const QString& runDir, const QString& chosenFile, bool hadMap,
              const std::function<int(const QString&, int)>& enableOperation,
              const std::function<int(const QString&)>& uninstallSkin);

// `uninstallSkin("QMMap.zip")`; on 1 removes Mt/Map. Not ok, with the reason, when the engine does
// not confirm. `name` is the map's status before the clear.
PackOutcome Clear(const QString& runDir, const std::function<int(const QString&)>& uninstallSkin);
} // namespace MapPack

} // namespace quillmark
