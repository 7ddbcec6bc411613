#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace qmk {

// The local date-time as the records show it: "%d年%d月%d日" then "%d时%d分%d秒", dropping the
// trailing zero parts of the time ("%d时%d分", "%d时", or nothing at midnight). No leading zeros.
QString TimeText(const QDateTime& when);

// A clock that flows take, so a test can fix "now".
using Clock = std::function<QDateTime()>;
Clock SystemClock();

} // namespace qmk
