#pragma once

#include "maintenance/packoutcome.h"

#include <QString>
#include <functional>

// The map pack: a ".map" archive copied into the game's Game folder as "QMMap.zip" and listed
// like a skin archive. Its name is remembered as Mt/Map.
namespace MapPack {
inline const QString ArchiveName = QStringLiteral("QMMap.zip");
inline const QString NotMounted = QStringLiteral("未挂载");

// The remembered name: the file name with every ".map" removed (case-sensitive).
QString NameOf(const QString& chosenFile);
// Mt/Map, or "未挂载".
QString Status(const QString& runDir);

// Copies the pack in (replacing an earlier map), lists it through `enableOperation(name, 1)` if
// the list does not name it yet, and stores its name. A failed copy is reported and stores
// nothing.
PackOutcome Mount(const QString& gameDir, const QString& runDir, const QString& chosenFile,
                  const std::function<int(const QString&, int)>& enableOperation);

// `uninstallSkin("QMMap.zip")`; on 1 removes Mt/Map. Returns whether the engine confirmed.
bool Clear(const QString& runDir, const std::function<int(const QString&)>& uninstallSkin);
} // namespace MapPack
