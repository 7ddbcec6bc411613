#pragma once

#include "common/records/changejournal.h"
#include "common/records/mountrecord.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTextStream>

namespace quillmark {

// What qmk writes: results to standard output, errors to standard error ("qmk: " and the text).
//
// In text mode each result is one line as it happens. With --json standard output carries one
// JSON document, written by finish(): `list` an array of skins, `history` an array of changes,
// every other command an object {"results": [...], "messages": [...]}, one result per archive
// or skin named ({"file", "done", "text", and "notice" when there is one}), the other lines of
// the text mode in "messages". Machine values (status "enabled"/"disabled", times in ISO 8601
// with the local offset, the change kind and state as words) stand beside the texts the window
// shows (statusText, timeText, ...). Errors still go to standard error as text.
class CliOutput final
{
public:
    CliOutput(QTextStream& out, QTextStream& err, bool json) : m_out(out), m_err(err), m_json(json) {}

    bool json() const { return m_json; }
    // The streams, for a command that writes its own output (qmk set ...); it then calls
    // ownDocument() so that finish() writes nothing more.
    QTextStream& out() { return m_out; }
    QTextStream& err() { return m_err; }
    void ownDocument() { m_document = true; }
    void error(const QString& text);
    // What happened to one archive or skin: done, or not and `text` says why (also on standard
    // error). `notice`: a second line about it (the same-hero notice), shown in either case.
    void result(const QString& file, bool done, const QString& text, const QString& notice = {});
    // A line about the command as a whole.
    void message(const QString& text);
    void skins(const QList<qmk::MountRecord>& rows);
    void history(const QList<qmk::ChangeJournal::Batch>& batches);
    // Writes the JSON document of a change command; nothing in text mode.
    void finish();

    // A stored time text (TimeText) as ISO 8601 with the local offset; empty when it is not one.
    static QString isoTime(const QString& timeText);
    static QJsonObject toJson(const qmk::MountRecord& r);
    static QJsonObject toJson(const qmk::ChangeJournal::Batch& b);
    static QString stateWord(qmk::ChangeJournal::State state);

private:
    QTextStream& m_out;
    QTextStream& m_err;
    bool m_json;
    bool m_document = false; // a document of its own (list, history) was written
    QJsonArray m_results;
    QJsonArray m_messages;
};

} // namespace quillmark
