#pragma once

#include "common/gamefolder/gamefolder.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace quillmark {

// The repair center's scan: walks every row of the mounted-skin list, puts enabled skins that
// are missing from the archive list back into it through the engine, and drops the rows (and
// records) whose archive is gone from the game folder.
//
// The scan itself touches no window: the caller gives it the rows and the hooks into the engine
// and the record file, and applies the result's row removals to its list.
class RepairScan final
{
public:
    // The columns of one list row the scan reads.
    struct Row
    {
        QString fileName; // column 1
        QString status;   // column 3: only exactly "启用" is enabled
        QString path;     // column 4: the archive's path in the game's Game folder
    };

    struct Hooks
    {
        // EnableOperation(GameDir, fileName, on) of the engine.
        std::function<int(const QString& fileName, int on)> enableOperation;
        // The record file: open, mark record n (from 1) deleted, purge the marks, close.
        std::function<bool()> openRecords;
        std::function<void(int recordNumber)> markDeleted;
        std::function<void()> purgeRecords;
        std::function<void()> closeRecords;
        // The status label while the scan runs (optional).
        std::function<void(const QString&)> status;
        // Each piece of the detail log as it is appended, one or more whole lines (optional).
        std::function<void(const QString&)> line;
    };

    struct Result
    {
        QString log;        // the detail log, CRLF line ends
        QString summary;    // one line per problem
        QString rowsToDrop; // "0;3;" as the scan collected them
        // The list rows to delete, in this order, each index valid after the earlier deletions.
        QList<int> deletions;
        QString statusText;
        QString toast;
        bool foundProblems = false;
    };

    inline static QString EmptyListMessage()
    {
        return QCoreApplication::translate(
            "RepairScan", "您未添加任何一款皮肤，无需常规修复，若有其他问题，请查看即将打开的页面。");
    }

    RepairScan(const QString& gameDir, Hooks hooks);

    // Scans `rows` against the archive list text read once at the start. An empty list of rows
    // is the caller's case (the message above, then the known-problems page).
    Result run(const QList<Row>& rows);

    // The same scan a row at a time, so a caller can show the log between rows: start() reads
    // the archive list and opens the records, each step() handles the next row and returns
    // false when none was left, finish() purges and closes the records and writes the closing
    // lines. The loop bound is the row count given to start().
    void start(const QList<Row>& rows);
    bool step();
    Result finish();

private:
    void append(const QString& text);

    QString m_gameDir;
    Hooks m_hooks;
    QList<Row> m_rows;
    std::unique_ptr<qmk::GameFolder::ListedNames> m_list; // the archive list read at start()
    qsizetype m_next = 0;
    Result m_result;
};

} // namespace quillmark
