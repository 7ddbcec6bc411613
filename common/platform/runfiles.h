#pragma once

#include <QString>
#include <QStringList>

namespace qmk {

// File names of the programs and libraries that share one RunDir, as this platform names them:
// "vistrel.exe" and "QmkEngine.dll" on Windows, "vistrel" and "libQmkEngine.so" elsewhere.
namespace RunFiles {
QString program(const QString& stem);
QString library(const QString& stem);
inline QString engineLibrary()
{
    return library(QStringLiteral("QmkEngine"));
}

// The maker's Windows-only libraries: required beside the program only on Windows.
QStringList makerLibraries();
} // namespace RunFiles

} // namespace qmk
