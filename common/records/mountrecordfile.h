#pragma once

#include "common/records/mountrecord.h"

#include <QList>
#include <QString>
#include <vector>

struct sqlite3;

namespace qmk {

// The record file of mounted skins, RunDir/vitaldata.dat: an SQLite database with one table of
// five text fields and a deletion mark. Records are numbered from 1 in file order; record n
// mirrors row n - 1 of the mounted-skin list.
//
// The operations are those of a small record store: open, count, go to record n, read or write a
// field of the current record, append a blank record, mark the current record deleted, purge the
// marked records, close. A marked record keeps its number and still counts until purged.
//
// Every change is written at once (its own transaction), so a crash in the middle of a user
// action leaves the file matching what was already done in the game folder. Marks that such a
// crash left behind are purged by the next open(). Opening is for one user action: open at its
// start, close at its end. Calls on a file that is not open do nothing and return 0/empty/false.
class MountRecordFile final
{
public:
    enum Field { HeroName = 1, FileName = 2, MountTime = 3, Status = 4, Path = 5 };

    static inline const QString DefaultFileName = QStringLiteral("vitaldata.dat");
    static QString pathIn(const QString& runDir);

    explicit MountRecordFile(const QString& path);
    ~MountRecordFile();
    MountRecordFile(const MountRecordFile&) = delete;
    MountRecordFile& operator=(const MountRecordFile&) = delete;

    QString path() const { return m_path; }
    bool exists() const;

    // Makes a new file holding only the schema. Never replaces nor removes a file: true also when
    // a record file is already there (another program may have made it this very moment), false
    // when the file there is something else or the table cannot be written. Two programs
    // creating the file at once both succeed.
    bool create();
    // Opens for writing. An empty database (one being made by another program, or whose making
    // was cut short) gets the schema first, under the database's write lock.
    bool open();
    void close();
    bool isOpen() const { return m_db != nullptr; }

    int count() const;
    // Makes record n (from 1) the current record. False when n is out of range.
    bool goTo(int n);
    int current() const { return m_current; }
    // Field k (1..5) of the current record.
    QString field(int k) const;
    // Appends a record with five empty fields and makes it the current record.
    bool appendBlank();
    // Appends a blank record and writes its five fields, all in one transaction, so a crash never
    // leaves a half-written record. The new record becomes the current record.
    bool appendRecord(const MountRecord& record);
    bool setField(int k, const QString& text);
    bool markDeleted();
    bool isMarked() const;
    // Removes every marked record and closes up the numbering. The current record is then none.
    bool purge();

    // Every record in file order, read in one pass (the start-up list fill).
    QList<MountRecord> readAll() const;

    // The store's finer tools. A record's id stays the same while records before it come and go.
    qint64 idAt(int n) const { return n >= 1 && n <= count() ? m_ids[size_t(n) - 1] : 0; }
    int numberOf(qint64 id) const;
    // Deletes record n at once and closes up the numbering (mark and purge in one step).
    bool removeRecord(int n);
    // Deletes the records numbered `numbers` (ascending, each once) and closes up the numbering
    // once for all of them.
    bool removeRecords(const QList<int>& numbers);
    // One transaction around several changes; rollback() also restores the numbering.
    bool begin();
    // FULL syncing (each commit flushed to the disk, a power cut keeps it) or NORMAL (a kill
    // keeps it). Outside a transaction only.
    void setDurable(bool durable);
    // While it lives, the file's commits are flushed to the disk: the store's intents are durable
    // before the game folder is touched. Closing commits need not be: a lost one leaves the
    // intent open, and the next start finishes the change.
    class DurableCommits
    {
    public:
        explicit DurableCommits(MountRecordFile& file) : m_file(file) { m_file.setDurable(true); }
        ~DurableCommits() { m_file.setDurable(false); }
        DurableCommits(const DurableCommits&) = delete;
        DurableCommits& operator=(const DurableCommits&) = delete;

    private:
        MountRecordFile& m_file;
    };
    // False after a failed commit, which is rolled back; lastCommitError() then says SQLite's reason.
    bool commit();
    void rollback();
    QString lastCommitError() const { return m_lastError; }
    // The open database, for the change journal that lives in the same file.
    sqlite3* handle() const { return m_db; }
    // PRAGMA quick_check: empty text when the file is sound, else the first problem found.
    QString quickCheck() const;
    // Opens without writing anything (a folder or file the program may not write).
    bool openReadOnly();
    bool isReadOnly() const { return m_readOnly; }

    // What lies at a path: nothing; a record file of our schema; something else (not a database,
    // a database of another schema, or ours with damaged pages); an empty file or database (being made by
    // another program, or cut short while made: no damage, nothing to keep); or a file that cannot be read
    // now (locked by another program, no permission). Only Foreign is a damaged record file.
    enum class Kind { Missing, RecordFile, Foreign, Empty, Unreadable };
    // Looks again for a few seconds while the file cannot be read (another program is making it).
    static Kind inspect(const QString& path);
    // Renames a foreign file to a free name beside it ("vitaldata.dat.damaged", then
    // "vitaldata.dat.damaged-2", ...). Returns the new path, or empty text when it could not.
    static QString setAside(const QString& path);

private:
    static Kind inspectOnce(const QString& path);
    bool exec(const char* sql) const;
    // `marked`, when given, is set when a record carries a removal mark.
    bool loadSequence(bool* marked = nullptr);

    QString m_path;
    QString m_lastError;
    sqlite3* m_db = nullptr;
    std::vector<qint64> m_ids; // record ids in file order, marked ones included
    int m_current = 0;         // 1-based; 0 = none
    bool m_readOnly = false;
};

} // namespace qmk
