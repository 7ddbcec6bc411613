#pragma once

#include <QString>

namespace qmk {

// Reads a value of the local-machine hive. `keyAndValue` is the whole text the programs pass,
// e.g. "SOFTWARE\Tencent\LOL\InstallPath": its last part is the value name. A missing key or
// value gives empty text. On POSIX the hive is the Wine prefix's system.reg ($WINEPREFIX, else
// ~/.wine), and a Windows path value ("C:\...") is given as the host path inside the prefix.
QString ReadLocalMachineValue(const QString& keyAndValue);

} // namespace qmk
