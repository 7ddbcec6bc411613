/*
 * Writes date-times as Chinese record text, reads that text back and turns it into the form the
 * interface language shows. ShownTimeText() parses a stored text only when a catalog supplies a
 * format, and falls back to the stored text when parsing fails.
 */
#include "common/text/timetext.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace qmk {

QString TimeText(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    QString text = QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
    // The smallest non-zero unit decides how far the text goes, so zeros before it stay: 17:00:06
    // gives "17时0分6秒", 17:00:00 gives "17时". Milliseconds are lost.
    if (t.second() != 0)
        text += QStringLiteral("%1时%2分%3秒").arg(t.hour()).arg(t.minute()).arg(t.second());
    else if (t.minute() != 0)
        text += QStringLiteral("%1时%2分").arg(t.hour()).arg(t.minute());
    else if (t.hour() != 0)
        text += QStringLiteral("%1时").arg(t.hour());
    return text;
}

std::optional<QDateTime> ParseTimeText(const QString& text)
{
    // The groups are nested, so minutes need an hour and seconds need minutes.
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{1,4})年(\\d{1,2})月(\\d{1,2})日(?:(\\d{1,2})时(?:(\\d{1,2})分(?:(\\d{1,2})秒)?)?)?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // A group that took no part is empty and toInt() makes it 0, so a date alone reads as
    // midnight.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The pattern lets "13月" or "25时" through; they are refused here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

QString ShownTimeText(const QString& stored)
{
    // The catalog's translation of this text is the date-time format of that language; Chinese
    // has no catalog, so the text comes back as it is and the stored text is shown.
    const char* const source = QT_TRANSLATE_NOOP("TimeText", "按记录原样显示");
    const QString format = QCoreApplication::translate("TimeText", source);
    if (format == QString::fromUtf8(source))
        return stored;
    const std::optional<QDateTime> when = ParseTimeText(stored);
    return when ? when->toString(format) : stored;
}

Clock SystemClock()
{
    return [] { return QDateTime::currentDateTime(); };
}

} // namespace qmk
