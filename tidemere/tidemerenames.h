#pragma once

#include <QString>

namespace tidemere {

// Names of the weekly assistant declared once: its instance name, its files in RunDir and the
// maker server documents it reads.
namespace TidemereNames {
inline const QString InstanceName = QStringLiteral("tidemere");
inline const QString Caption = QStringLiteral("QuillMark");

inline const QString RotationFile = QStringLiteral("tidemere.txt");
inline const QString UsedSkinFile = QStringLiteral("tidemere.ini");
inline const QString DownloadsFolder = QStringLiteral("Downloads");
inline const QString ScratchFolder = QStringLiteral("Testfolder");

inline const QString TestDocument = QStringLiteral("/downfiles/test.txt");
inline const QString FlagDocument = QStringLiteral("/downfiles/tidemerekq.txt");
inline const QString PasswordDocument = QStringLiteral("/downfiles/tidemereqx.txt");
inline const QString RotationDocument = QStringLiteral("/downfiles/tidemere.txt");
inline const QString ArchiveFolder = QStringLiteral("/downfiles/");

// The exact content of the test document when the maker server is reachable.
inline const QByteArray TestAnswer = "tidemere";

// Every weekly skin of a hero is mounted under this one archive name.
inline QString weeklyArchiveName(const QString& hero)
{
    return hero + QStringLiteral("_Vesk.zip");
}
} // namespace TidemereNames

} // namespace tidemere
