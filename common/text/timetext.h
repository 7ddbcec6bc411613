#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace qmk {

// The local date-time as the records show it: "%d年%d月%d日" then "%d时%d分%d秒", dropping the
// trailing zero parts of the time ("%d时%d分", "%d时", or nothing at midnight). No leading zeros.
QString TimeText(const QDateTime& when);

// Reads a TimeText back ("2016年4月5日17时20分6秒", "2016年4月5日17时", "2016年4月5日"); nothing for
// any other text.
std::optional<QDateTime> ParseTimeText(const QString& text);

// A stored TimeText as the interface language shows it: unchanged in Chinese; in a language whose
// catalog gives the date-time format (English: "yyyy-MM-dd HH:mm:ss"), written in that format.
// A text that is not a TimeText is shown as it is.
QString ShownTimeText(const QString& stored);

// A clock that flows take, so a test can fix "now".
using Clock = std::function<QDateTime()>;
Clock SystemClock();

} // namespace qmk
