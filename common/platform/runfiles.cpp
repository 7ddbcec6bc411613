/*
 * Turns a bare stem into the file name used on the platform this was compiled for: "abc" gives
 * "abc.dll", "libabc.dylib" or "libabc.so" as a library. A stem that already has its prefix or
 * extension would get it twice.
 */
#include "common/platform/runfiles.h"

namespace qmk {

namespace RunFiles {
QString program(const QString& stem)
{
#ifdef Q_OS_WIN
    return stem + QStringLiteral(".exe");
#else
    return stem;
#endif
}

QString library(const QString& stem)
{
#ifdef Q_OS_WIN
    return stem + QStringLiteral(".dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("lib") + stem + QStringLiteral(".dylib");
#else
    return QStringLiteral("lib") + stem + QStringLiteral(".so");
#endif
}

QStringList makerLibraries()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("FreeImage.dll"), QStringLiteral("Pixoran.dll")};
#else
    return {};
#endif
}
} // namespace RunFiles

} // namespace qmk
