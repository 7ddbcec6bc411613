#pragma once

#include <QString>

namespace qmk {

// Sections and keys of config.ini, declared once.
namespace SettingsKeys {
inline const QString FileName = QStringLiteral("config.ini");

inline const QString Config = QStringLiteral("Config");
inline const QString FirstRun = QStringLiteral("FirstRun");
inline const QString Program = QStringLiteral("Program");
inline const QString Deletesource = QStringLiteral("Deletesource");
inline const QString CloseTips = QStringLiteral("CloseTips");
inline const QString Minimized = QStringLiteral("Minimized");
inline const QString OpenNotice = QStringLiteral("OpenNotice");
// The interface language, "zh_CN" or "en"; absent: the system's.
inline const QString Language = QStringLiteral("Language");
// Size cap of the holding folder of removed archives, in MB (default HoldingCapDefaultMb).
inline const QString HoldingCapMb = QStringLiteral("HoldingCapMB");
inline constexpr int HoldingCapDefaultMb = 2048;

inline const QString Route = QStringLiteral("Route");
inline const QString GamePath = QStringLiteral("GamePath");
inline const QString PlatformPath = QStringLiteral("PlatformPath");
inline const QString BoxPath = QStringLiteral("BoxPath");

inline const QString Version = QStringLiteral("Version");
inline const QString Notice = QStringLiteral("Notice");
inline const QString Number = QStringLiteral("Number");

inline const QString Mt = QStringLiteral("Mt");
inline const QString Map = QStringLiteral("Map");
inline const QString Sou = QStringLiteral("Sou");
} // namespace SettingsKeys

} // namespace qmk
