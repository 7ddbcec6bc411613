#pragma once

#include "common/text/timetext.h"

#include <QCoreApplication>
#include <QString>
#include <functional>

namespace qmk {
class Prompter;
} // namespace qmk

namespace quillmark {

// The repair center's other actions: the strong repair and the export of the detail log.
namespace RepairTools {
// Asks first; on yes resets the archive list to the stock list, deletes vitaldata.dat and
// tidemere.ini, calls `clearList` (the caller empties the mounted-skin list there), removes
// Mt/Map and then tells the user. Returns true when it ran. With no game folder set it refuses
// with a message.
bool StrongRepair(const QString& gameDir, const QString& runDir, qmk::Prompter& prompter,
                  const std::function<void()>& clearList = {});

// The log file's name for a moment: TimeText + "皮肤修复日志.txt".
QString LogFileName(const QDateTime& when);

// Asks for a folder and writes `log` there in the ANSI code page, overwriting a file of the
// same name. Returns the file written, or empty text (cancelled, or a message said it failed).
QString ExportLog(const QString& log, qmk::Prompter& prompter, const qmk::Clock& clock = qmk::SystemClock());

inline QString ExportedToast()
{
    return QCoreApplication::translate("RepairTools", "皮肤修复日志已导出成功，请自行查看。");
}
} // namespace RepairTools

} // namespace quillmark
