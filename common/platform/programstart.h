#pragma once

#include <QString>
#include <QStringList>

namespace qmk {

// Starts a program detached, with an argument list and never through a shell. On POSIX a
// ".exe" target is started through "wine" when wine is installed. Returns false when the
// program could not be started. With `pid`, the started process's id lands there.
bool StartProgramDetached(const QString& program, const QStringList& arguments = {},
                          const QString& workingDir = {}, qint64* pid = nullptr);

} // namespace qmk
