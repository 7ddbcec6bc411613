/*
 * Turns command outcomes into either tab-separated text or one JSON document. In text mode
 * result() and message() write their lines at once; in JSON mode they collect entries, and
 * finish() writes them as a single object at the end. skins() and history() write their whole
 * output themselves and set m_document, which keeps finish() silent. The static helpers turn
 * stored records into JSON objects that pair machine-readable words with display texts.
 */
#include "quillmark/cli/clioutput.h"

#include "quillmark/library/historytext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>

using namespace qmk;

namespace quillmark {

namespace {
// A default-constructed QJsonValue is null, so a time that could not be read appears as null and
// not as an empty string.
QJsonValue orNull(const QString& text)
{
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

QString statusWord(const QString& status)
{
    if (status == MountRecord::StatusEnabled)
        return QStringLiteral("enabled");
    if (status == MountRecord::StatusDisabled)
        return QStringLiteral("disabled");
    return QStringLiteral("unknown"); // a hand-edited record
}

// How a whole change ended, as a word.
QString resultWord(const ChangeJournal::Batch& batch)
{
    int good = 0;
    int bad = 0;
    for (const ChangeJournal::Intent& i : batch.intents) {
        // Open, Refused and RolledBack count as bad here; only Done and Finished are good.
        const bool done = i.state == ChangeJournal::State::Done || i.state == ChangeJournal::State::Finished;
        (done ? good : bad) += 1;
    }
    // bad is tested first, so a batch with no intents reads as done. Two Done and one Refused give
    // good 2, bad 1: partial.
    return bad == 0    ? QStringLiteral("done")
           : good == 0 ? QStringLiteral("failed")
                       : QStringLiteral("partial");
}
} // namespace

void CliOutput::error(const QString& text)
{
    m_err << "qmk: " << text << Qt::endl;
}

void CliOutput::result(const QString& file, bool done, const QString& text, const QString& notice)
{
    if (m_json) {
        QJsonObject r{
            {QStringLiteral("file"), file}, {QStringLiteral("done"), done}, {QStringLiteral("text"), text}};
        if (!notice.isEmpty())
            r.insert(QStringLiteral("notice"), notice);
        m_results.append(r);
    } else if (done) {
        m_out << text << Qt::endl;
    }
    // A failure goes to standard error in both modes, so with JSON it shows up twice: in the
    // results array and as text.
    if (!done)
        error(text);
    if (!m_json && !notice.isEmpty())
        m_out << notice << Qt::endl;
}

void CliOutput::message(const QString& text)
{
    if (m_json)
        m_messages.append(text);
    else
        m_out << text << Qt::endl;
}

void CliOutput::skins(const QList<MountRecord>& rows)
{
    m_document = true;
    if (m_json) {
        QJsonArray out;
        for (const MountRecord& r : rows)
            out.append(toJson(r));
        m_out << QJsonDocument(out).toJson(QJsonDocument::Indented);
        return;
    }
    // The statuses are a few texts: each is translated once, not once per row.
    QHash<QString, QString> statusText;
    // insert() returns an iterator to the new entry, and shown is fetched anew for each row, so a
    // rehash by a later insert cannot leave it dangling.
    for (const MountRecord& r : rows) {
        auto shown = statusText.constFind(r.status);
        if (shown == statusText.cend())
            shown = statusText.insert(
                r.status, QCoreApplication::translate("MountRecord", r.status.toUtf8().constData()));
        m_out << r.fileName << '\t' << *shown << '\t' << r.heroName << '\t' << r.mountTime
              << '\n'; // flushed once, at the end
    }
}

void CliOutput::history(const QList<ChangeJournal::Batch>& batches)
{
    m_document = true;
    if (m_json) {
        QJsonArray out;
        for (const ChangeJournal::Batch& b : batches)
            out.append(toJson(b));
        m_out << QJsonDocument(out).toJson(QJsonDocument::Indented);
        return;
    }
    for (const ChangeJournal::Batch& b : batches)
        m_out << '#' << b.id << '\t' << b.time << '\t' << HistoryText::action(b.action) << '\t'
              << HistoryText::files(b, 1000) << '\t' << HistoryText::result(b) << Qt::endl;
}

void CliOutput::finish()
{
    // m_document also guards against a second call, which would put two documents on the output.
    if (!m_json || m_document)
        return;
    m_out << QJsonDocument(QJsonObject{{QStringLiteral("results"), m_results},
                                       {QStringLiteral("messages"), m_messages}})
                 .toJson(QJsonDocument::Indented);
    m_document = true;
}

// "2026年12月18日3时4分" gives 2026-12-18T03:04:00 plus the offset local time has on that date. Text
// that does not fit the pattern, or names an impossible date such as month 13, gives an empty
// string.
QString CliOutput::isoTime(const QString& timeText)
{
    // "2026年12月18日", then the time with its trailing zero parts left out: "3时", "3时4分", "3时4分5秒".
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{1,4})年(\\d{1,2})月(\\d{1,2})日(?:(\\d{1,2})时(?:(\\d{1,2})分(?:(\\d{1,2})秒)?)?)?$"));
    const QRegularExpressionMatch m = pattern.match(timeText.trimmed());
    if (!m.hasMatch())
        return {};
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Groups that took no part in the match are empty and toInt() makes them 0, so a bare date
    // means midnight.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    const QDateTime local(date, time);
    if (!local.isValid())
        return {};
    // ISODate prints no offset for a plain local time; converting to a fixed offset makes it part
    // of the text.
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
}

QString CliOutput::stateWord(ChangeJournal::State state)
{
    // Without a default label a compiler can warn when a new state is missing here; the return
    // below covers values outside the enum.
    switch (state) {
    case ChangeJournal::State::Open:
        return QStringLiteral("open");
    case ChangeJournal::State::Done:
        return QStringLiteral("done");
    case ChangeJournal::State::Refused:
        return QStringLiteral("refused");
    case ChangeJournal::State::RolledBack:
        return QStringLiteral("rolled-back");
    case ChangeJournal::State::Finished:
        return QStringLiteral("finished");
    }
    return {};
}

// An unreadable time gives a null "time", while "timeText" still carries the stored text.
QJsonObject CliOutput::toJson(const MountRecord& r)
{
    return {{QStringLiteral("hero"), r.heroName},
            {QStringLiteral("file"), r.fileName},
            {QStringLiteral("time"), orNull(isoTime(r.mountTime))},
            {QStringLiteral("timeText"), r.mountTime},
            {QStringLiteral("status"), statusWord(r.status)},
            {QStringLiteral("statusText"),
             QCoreApplication::translate("MountRecord", r.status.toUtf8().constData())},
            {QStringLiteral("path"), r.path}};
}

QJsonObject CliOutput::toJson(const ChangeJournal::Batch& b)
{
    QJsonArray intents;
    for (const ChangeJournal::Intent& i : b.intents)
        intents.append(QJsonObject{{QStringLiteral("kind"), ChangeJournal::kindName(i.kind)},
                                   {QStringLiteral("file"), i.file},
                                   {QStringLiteral("state"), stateWord(i.state)},
                                   {QStringLiteral("stateText"), HistoryText::state(i.state)}});
    return {{QStringLiteral("id"), b.id},
            {QStringLiteral("time"), orNull(isoTime(b.time))},
            {QStringLiteral("timeText"), b.time},
            {QStringLiteral("action"), HistoryText::action(b.action)},
            {QStringLiteral("undoes"), b.undoes},
            {QStringLiteral("undoneBy"), b.undoneBy},
            {QStringLiteral("result"), resultWord(b)},
            {QStringLiteral("resultText"), HistoryText::result(b)},
            {QStringLiteral("changes"), intents}};
}

} // namespace quillmark
