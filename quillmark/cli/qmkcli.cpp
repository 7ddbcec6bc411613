/*
 * Runs one library command from the command line and turns its outcome into an exit status.
 * QmkCli::run parses the leading options, settles the two folders and takes the instance guard. It
 * then builds a Session, which must be opened before it runs a command, because open() loads the
 * records and finishes recovery. Commands that change the library bracket their work with the
 * store's beginAction and endAction, except undo, which hands the store a change id. Result lines
 * go to m_out; fail() writes each problem to m_err and yields Partial, so one bad item doesn't
 * stop the others.
 */
#include "quillmark/cli/qmkcli.h"

#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "common/platform/fileops.h"
#include "common/platform/instanceguard.h"
#include "common/settings/configsettings.h"
#include "common/settings/settingsfile.h"
#include "quillmark/library/historytext.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/skinbackup.h"
#include "quillmark/library/startupsequence.h"
#include "quillmark/library/storetexts.h"
#include "quillmark/maintenance/packrecovery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

using namespace qmk;

namespace quillmark {

namespace {
// The words accepted as a command. QmkCli::run checks this list before it touches the run folder
// or the guard, so a new branch in Session::run stays unreachable until its word is added here
// too.
const QStringList Commands{QStringLiteral("list"),   QStringLiteral("mount"),   QStringLiteral("remove"),
                           QStringLiteral("enable"), QStringLiteral("disable"), QStringLiteral("clear"),
                           QStringLiteral("repair"), QStringLiteral("backup"),  QStringLiteral("history"),
                           QStringLiteral("undo")};

// The status goes out as the stored text, the same value that repair compares with StatusEnabled,
// not as a translated or numeric code.
QJsonObject toJson(const MountRecord& r)
{
    return {{QStringLiteral("hero"), r.heroName},
            {QStringLiteral("file"), r.fileName},
            {QStringLiteral("time"), r.mountTime},
            {QStringLiteral("status"), r.status},
            {QStringLiteral("path"), r.path}};
}

// One history entry with its intents nested under "changes". Each intent carries its own result,
// while the outer "result" sums up the whole batch, so a reader can tell which file of a mixed
// batch went wrong.
QJsonObject toJson(const ChangeJournal::Batch& b)
{
    QJsonArray intents;
    for (const ChangeJournal::Intent& i : b.intents)
        intents.append(QJsonObject{{QStringLiteral("kind"), ChangeJournal::kindName(i.kind)},
                                   {QStringLiteral("file"), i.file},
                                   {QStringLiteral("result"), HistoryText::state(i.state)}});
    return {{QStringLiteral("id"), b.id},
            {QStringLiteral("time"), b.time},
            {QStringLiteral("action"), b.action},
            {QStringLiteral("undoes"), b.undoes},
            {QStringLiteral("undoneBy"), b.undoneBy},
            {QStringLiteral("result"), HistoryText::result(b)},
            {QStringLiteral("changes"), intents}};
}

// One run of qmk with its parsed options.
class Session
{
public:
    // m_store is built from the members m_runDir and m_engine, not from the parameters: runDir has
    // already been moved from by then. The lambda reads m_gameDir when it is called and holds
    // `this`, so a Session must stay where it was built.
    Session(QTextStream& out, QTextStream& err, QString runDir, QString gameDir, bool json)
        : m_out(out), m_err(err), m_runDir(std::move(runDir)), m_gameDir(std::move(gameDir)), m_json(json),
          m_engine(QCoreApplication::applicationDirPath()),
          m_store(m_runDir, m_engine, [this] { return m_gameDir; })
    {
    }

    bool open();
    int run(const QString& command, const QStringList& args);

private:
    // Returns Partial so that a caller can report and leave in one statement. Loops ignore the
    // value and clear their own flag instead, which lets them go on to the next item.
    int fail(const QString& text)
    {
        m_err << "qmk: " << text << Qt::endl;
        return QmkCli::Partial;
    }
    bool needGame();
    int rowOf(const QString& name);
    int list();
    int mount(const QStringList& files);
    int eachRow(const QStringList& names, const std::function<bool(int)>& change, const QString& done);
    int remove(QStringList names);
    int clear();
    // How one row of a removal ended.
    enum class Removal { Removed, Refused, NotRecorded, NotStarted };
    // Removes `rows` as one change of the store, as the window does (the engine rewrites the
    // game's list once per slice, not once per archive). Keyed by the row number at the start;
    // `reasons` gets why the store kept a row (its copy could not be held).
    QHash<int, Removal> removeRows(const QList<int>& rows, QHash<int, QString>* reasons = nullptr,
                                   MountedSkins::Removal mode = MountedSkins::Removal::KeepCopy);
    int repair(bool fix);
    int backup(const QString& folder);
    int history();
    int undo(const QStringList& args);

    QTextStream& m_out;
    QTextStream& m_err;
    QString m_runDir;
    QString m_gameDir;
    bool m_json;
    // Members are initialised in declaration order: the engine has to come before the store that
    // is given it, and both after the folders they use. Destruction runs the other way, so the
    // store goes first.
    EngineBinding m_engine;
    MountedSkins m_store;
};

// Loads the records, then prepares and runs recovery. A file set aside or opened read-only is only
// reported and the run goes on; Unusable makes this return false, and QmkCli::run then stops with
// Partial before any command. The holding cap is set in megabytes and passed in bytes: 2048
// becomes 2147483648, which no longer fits a 32-bit int, hence the qint64 conversion before the
// multiplication.
bool Session::open()
{
    using Outcome = MountedSkins::LoadReport::Outcome;
    const MountedSkins::LoadReport report = m_store.load();
    const QString path = QDir::toNativeSeparators(MountRecordFile::pathIn(m_runDir));
    if (report.outcome == Outcome::SetAside)
        fail(StoreTexts::SetAside().arg(path, report.reason, QDir::toNativeSeparators(report.asidePath)));
    else if (report.outcome == Outcome::Unusable)
        fail(StoreTexts::DamagedKept().arg(path, report.reason));
    else if (report.outcome == Outcome::ReadOnly)
        fail(StoreTexts::OpenedReadOnly().arg(path, report.reason));
    // Has to precede recover() below, so that pack recovery is already registered when the store
    // starts putting things right.
    RegisterPackRecovery(m_store, m_engine, m_runDir);
    // The holding folder's cap, as the window keeps it.
    m_store.setHoldingCap(qint64(ConfigSettings::HoldingCapMb.read(SettingsFile::inRunDir(m_runDir))) * 1024 *
                          1024);
    // What was put right is told on the error stream, which keeps standard output clear for
    // results and leaves the JSON of list and history parseable.
    const QStringList putRight = m_store.recover();
    if (!putRight.isEmpty())
        m_err << "qmk: " << StoreTexts::RecoveredLead() << putRight.join(QStringLiteral("；")) << Qt::endl;
    return report.outcome != Outcome::Unusable;
}

// Tells the two failures apart: no folder known at all, or a folder without the game's subfolder
// in it. It reports the reason itself, so the caller only returns Partial.
bool Session::needGame()
{
    if (!m_gameDir.isEmpty() && QFileInfo(GameFolder::gameSubDir(m_gameDir)).isDir())
        return true;
    fail(m_gameDir.isEmpty()
             ? QStringLiteral("没有游戏目录：请用 --game-dir 指定，或在 QuillMark 中设置游戏路径。")
             : QStringLiteral("「%1」不是游戏目录（其中没有 Game 文件夹）。")
                   .arg(QDir::toNativeSeparators(m_gameDir)));
    return false;
}

// Looks a row up by file name and reports a miss, so callers treat a negative result as already
// explained. The number holds only until rows are added or dropped.
int Session::rowOf(const QString& name)
{
    const int row = m_store.rowOfFile(name);
    if (row < 0)
        fail(QStringLiteral("列表中没有「%1」。").arg(name));
    return row;
}

// Picks the command and checks its arguments. The order of the branches matters: list, history and
// backup are answered first because they need neither a game folder nor the engine. Usage is
// returned without a message here; QmkCli::run prints the help text for it.
int Session::run(const QString& command, const QStringList& args)
{
    if (command == QLatin1String("list"))
        return list();
    if (command == QLatin1String("history"))
        return history();
    if (command == QLatin1String("backup"))
        return args.size() == 1 ? backup(args[0]) : QmkCli::Usage;
    // Guards the rest of the commands, including a repair that only scans, since that scan reads
    // the game's list file.
    if (!needGame())
        return QmkCli::Partial;
    // Everything from here on goes through the engine, except a scan that only looks. Without
    // the engine each change would fail as if the engine had refused the archive.
    if (!(command == QLatin1String("repair") && args.isEmpty()) && !m_engine.load())
        return fail(QStringLiteral("挂载引擎无法加载，没有做任何更改：%1").arg(m_engine.error()));
    if (command == QLatin1String("mount"))
        return args.isEmpty() ? int(QmkCli::Usage) : mount(args);
    if (command == QLatin1String("remove") && !args.isEmpty())
        return remove(args);
    // Both words share one branch and one action label; only the flag passed to setEnabled and the
    // success text differ. The action begun here is ended by eachRow after its last name.
    if ((command == QLatin1String("enable") || command == QLatin1String("disable")) && !args.isEmpty()) {
        const bool on = command == QLatin1String("enable");
        m_store.beginAction(StoreTexts::ActionToggle);
        return eachRow(
            args, [this, on](int row) { return m_store.setEnabled(row, on); },
            on ? QStringLiteral("已启用") : QStringLiteral("已停用"));
    }
    if (command == QLatin1String("clear") && args.isEmpty())
        return clear();
    // Accepts no argument or exactly --fix. Any other word falls through to Usage, so a mistyped
    // option can't start a repair.
    if (command == QLatin1String("repair") && args.size() <= 1 &&
        (args.isEmpty() || args[0] == QLatin1String("--fix")))
        return repair(!args.isEmpty());
    if (command == QLatin1String("undo") && args.size() <= 1)
        return undo(args);
    return QmkCli::Usage;
}

int Session::list()
{
    // With no rows the JSON form still prints an empty array, while the plain form prints nothing.
    if (m_json) {
        QJsonArray rows;
        for (const MountRecord& r : m_store.rows())
            rows.append(toJson(r));
        m_out << QJsonDocument(rows).toJson(QJsonDocument::Indented);
        return QmkCli::Success;
    }
    for (const MountRecord& r : m_store.rows())
        m_out << r.fileName << '\t' << r.status << '\t' << r.heroName << '\t' << r.mountTime << Qt::endl;
    return QmkCli::Success;
}

// Mounts files in one action. Paths that aren't files are reported and left out, and the rest
// still go ahead; one failure of either kind turns the exit status into Partial.
int Session::mount(const QStringList& files)
{
    // An id of 0 means the action could not be started, so nothing may be changed.
    if (m_store.beginAction(StoreTexts::ActionMount) == 0)
        return fail(m_store.error());
    QDir().mkpath(QDir(m_runDir).filePath(QStringLiteral("AvatarSkins")));
    bool all = true;
    QStringList paths;
    for (const QString& file : files) {
        // Made absolute so that the path no longer depends on the working directory.
        const QString path = QFileInfo(file).absoluteFilePath();
        if (QFileInfo(path).isFile()) {
            paths << path;
            continue;
        }
        all = false;
        fail(QStringLiteral("找不到文件「%1」。").arg(file));
    }
    // All the archives go to the engine in one call, which rewrites the game's list once.
    MountedSkins::PendingMounts mounts;
    // A call that yields no changes at all failed as a whole, and the loop below would have
    // nothing to report, so the store's error is given here. When there are changes, the loop
    // reports each failure and this branch stays out of it.
    if (!paths.isEmpty() && m_store.mountAll(paths, mounts) == 0 && mounts.changes.isEmpty()) {
        all = false;
        fail(m_store.error());
    }
    for (int c = 0; c < mounts.changes.size(); ++c) {
        // rows runs parallel to changes. A change without a row, or beyond the end of rows, gives
        // -1 and counts as not mounted. With changes A and B and rows 7 and -1, A is printed from
        // row 7 and B is reported as failed.
        const int row = mounts.rows.value(c, -1);
        if (row >= 0) {
            const MountRecord& added = m_store.at(row);
            m_out << QStringLiteral("已挂载 ") << added.fileName << '\t' << added.heroName << Qt::endl;
            continue;
        }
        all = false;
        fail(m_store.error().isEmpty()
                 ? QStringLiteral("引擎拒绝挂载「%1」（不是可用的皮肤压缩包，或 Game 中已有同名文件）。")
                       .arg(mounts.changes[c].intent.file)
                 : m_store.error());
    }
    m_store.endAction();
    return all ? QmkCli::Success : QmkCli::Partial;
}

// Applies `change` to the row of each name. The row is looked up afresh for every name, and an
// unknown name or a refused change doesn't stop the rest. The caller must have begun the action;
// this method ends it.
int Session::eachRow(const QStringList& names, const std::function<bool(int)>& change, const QString& done)
{
    bool all = true;
    for (const QString& name : names) {
        const int row = rowOf(name);
        if (row < 0) {
            all = false;
            continue;
        }
        if (change(row)) {
            m_out << done << ' ' << name << Qt::endl;
        } else {
            all = false;
            fail(m_store.error().isEmpty() ? QStringLiteral("引擎拒绝处理「%1」。").arg(name)
                                           : m_store.error());
        }
    }
    m_store.endAction();
    return all ? QmkCli::Success : QmkCli::Partial;
}

QHash<int, Session::Removal> Session::removeRows(const QList<int>& rows, QHash<int, QString>* reasons,
                                                 MountedSkins::Removal mode)
{
    // Every requested row starts as NotStarted, so a row for which the store returns no change
    // still has an outcome and is not mistaken for a removed one.
    QHash<int, Removal> outcome;
    for (int row : rows)
        outcome.insert(row, Removal::NotStarted);
    MountedSkins::PendingRemoval removal;
    m_store.removeRows(rows, removal, mode);
    for (qsizetype c = 0; c < removal.changes.size(); ++c) {
        const MountedSkins::PendingChange& change = removal.changes[c];
        if (reasons && !change.refusal.isEmpty())
            reasons->insert(change.row, change.refusal);
        // removed[c] belongs to changes[c]. If it is set, the row is gone. If not, the engine
        // result decides: 0 means the engine refused, and anything else means it acted but the
        // removal was not recorded.
        outcome.insert(change.row, removal.removed[c]   ? Removal::Removed
                                   : change.result == 0 ? Removal::Refused
                                                        : Removal::NotRecorded);
    }
    return outcome;
}

// Takes the names by value because the option is pulled out of the list, wherever it stands. If
// nothing is left after that, the command line was wrong. Names are matched to rows first and
// removed together afterwards, so row numbers stay valid during the matching.
int Session::remove(QStringList names)
{
    // --no-undo: the user asks plainly for a removal that keeps no copy.
    const bool withoutCopy = names.removeAll(QStringLiteral("--no-undo")) > 0;
    if (names.isEmpty())
        return QmkCli::Usage;
    m_store.beginAction(withoutCopy ? StoreTexts::ActionRemoveWithoutCopy : StoreTexts::ActionRemove);
    // The row of each name, in the order given; a name given again takes its next row, if any.
    QList<int> rows;
    QSet<int> taken;
    // Finds the first row with this name that no earlier name has claimed. If "a.zip" sits in rows
    // 0 and 3, giving it twice claims 0 and then 3; a third "a.zip" gets -1 and is reported as not
    // in the list.
    for (const QString& name : names) {
        int row = -1;
        for (int r = 0; r < m_store.count() && row < 0; ++r) {
            if (m_store.at(r).fileName == name && !taken.contains(r))
                row = r;
        }
        // Added even when it is -1, to keep rows[n] in step with names[n] for the report below.
        rows << row;
        if (row >= 0)
            taken.insert(row);
    }
    QHash<int, QString> reasons;
    // The set gives its rows in no fixed order. That does no harm to the report, because outcomes
    // are looked up by row number and printed in the order of the names.
    const QHash<int, Removal> outcome =
        removeRows(taken.values(), &reasons,
                   withoutCopy ? MountedSkins::Removal::WithoutCopy : MountedSkins::Removal::KeepCopy);
    bool all = true;
    // rows[n] is the number from before the removal, which is also how outcome and reasons are
    // keyed. It must not be used to index the store here, as the remaining rows may have moved.
    for (qsizetype n = 0; n < names.size(); ++n) {
        const QString& name = names[n];
        if (rows[n] < 0) {
            all = false;
            fail(QStringLiteral("列表中没有「%1」。").arg(name));
        } else if (outcome.value(rows[n]) == Removal::Removed) {
            m_out << (withoutCopy ? QStringLiteral("已删除（未保留副本，不可撤销） ")
                                  : QStringLiteral("已删除 "))
                  << name << Qt::endl;
        } else {
            all = false;
            // The most specific explanation wins: the reason kept for this very row, then the
            // store's error, then a plain engine refusal.
            fail(reasons.contains(rows[n])
                     ? QStringLiteral("「%1」未删除：%2").arg(name, reasons.value(rows[n]))
                 : m_store.error().isEmpty() ? QStringLiteral("引擎拒绝处理「%1」。").arg(name)
                                             : m_store.error());
        }
    }
    m_store.endAction();
    return all ? QmkCli::Success : QmkCli::Partial;
}

// Removes every row as one action, with copies kept as removeRows does by default. An empty list
// prints nothing and succeeds.
int Session::clear()
{
    if (m_store.beginAction(StoreTexts::ActionClear) == 0)
        return fail(m_store.error());
    QList<int> rows;
    QStringList names;
    // The file names are copied before the removal, since the report needs them once the rows are
    // gone. Here names[row] and the row number coincide.
    for (int row = 0; row < m_store.count(); ++row) {
        rows << row;
        names << m_store.at(row).fileName;
    }
    QHash<int, QString> reasons;
    const QHash<int, Removal> outcome = removeRows(rows, &reasons);
    bool all = true;
    for (int row = 0; row < names.size(); ++row) {
        const Removal r = outcome.value(row);
        if (r == Removal::Removed) {
            m_out << QStringLiteral("已删除 ") << names[row] << Qt::endl;
            continue;
        }
        all = false;
        // A row the engine refused gets the refusal text even if the store holds an error, because
        // that error may concern another row. The store's error is used for the other outcomes.
        fail(reasons.contains(row) ? QStringLiteral("「%1」未删除：%2").arg(names[row], reasons.value(row))
             : r == Removal::Refused || m_store.error().isEmpty()
                 ? QStringLiteral("引擎拒绝删除「%1」。").arg(names[row])
                 : m_store.error());
    }
    m_store.endAction();
    return all ? QmkCli::Success : QmkCli::Partial;
}

// Looks for three mismatches: a record whose file is gone, an enabled record absent from the
// game's list, and a listed archive without a record. Without `fix` it only counts and prints, and
// any finding gives Partial, so a script can tell from the exit status that there is work to do.
int Session::repair(bool fix)
{
    // Read once, before any fix, so each row is judged against the list as it stood at the start.
    const GameFolder::ListedNames listed(GameFolder::readListText(m_gameDir));
    int problems = 0;
    int fixed = 0;
    if (fix && m_store.beginAction(StoreTexts::ActionRepair) == 0)
        return fail(m_store.error());
    // Goes from the last row to the first because drop() takes a row out: dropping row 4 moves
    // only the rows after it, which are already done. The record is copied for the same reason, as
    // it is used around calls that change the store.
    for (int row = m_store.count() - 1; row >= 0; --row) {
        const MountRecord r = m_store.at(row);
        // The missing file is tested first, so a record with both faults counts as one problem and
        // is dropped, not relisted.
        if (!QFileInfo(r.path).isFile()) {
            ++problems;
            m_out << QStringLiteral("Game文件夹中无此皮肤文件：") << r.fileName << Qt::endl;
            fixed += fix && m_store.drop(row) ? 1 : 0;
        } else if (r.status == MountRecord::StatusEnabled && !listed.contains(r.fileName)) {
            ++problems;
            m_out << QStringLiteral("ClientZips文件中不存在此皮肤信息：") << r.fileName << Qt::endl;
            fixed += fix && m_store.relist(row) ? 1 : 0;
        }
    }
    // Runs after the row fixes, so it works on the records as they are by then.
    for (const QString& name : m_store.unrecordedListed()) {
        ++problems;
        m_out << QStringLiteral("已在游戏列表中但未记录：") << name << Qt::endl;
        fixed += fix && m_store.adopt(name) ? 1 : 0;
    }
    if (fix)
        m_store.endAction();
    if (problems == 0) {
        m_out << QStringLiteral("未扫描到任何问题") << Qt::endl;
        return QmkCli::Success;
    }
    if (!fix)
        return fail(QStringLiteral("发现%1个问题，用 qmk repair --fix 修复。").arg(problems));
    m_out << QStringLiteral("已修复%1个问题").arg(fixed) << Qt::endl;
    // Only a full repair succeeds: with 5 problems and 3 fixed, it reports 2 left and returns
    // Partial.
    return fixed == problems ? QmkCli::Success
                             : fail(QStringLiteral("有%1个问题未能修复。").arg(problems - fixed));
}

// Copies the recorded files into a new stamped subfolder of the chosen one. It changes neither the
// records nor the game, so it begins no action.
int Session::backup(const QString& chosen)
{
    if (!QFileInfo(chosen).isDir())
        return fail(QStringLiteral("「%1」不是可用的目录。").arg(chosen));
    const QString folder = QDir(chosen).filePath(LibraryTexts::BackupFolderPrefix +
                                                 SkinBackup::stamp(QDateTime::currentDateTime()));
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("无法创建「%1」。").arg(QDir::toNativeSeparators(folder)));
    bool all = true;
    for (const MountRecord& r : m_store.rows()) {
        // QFile::copy doesn't overwrite: if the target name already exists in the folder, the copy
        // fails and is reported like a missing source.
        if (QFile::copy(r.path, QDir(folder).filePath(r.fileName))) {
            m_out << QStringLiteral("已备份 ") << r.fileName << Qt::endl;
        } else {
            all = false;
            fail(QStringLiteral("「%1」未能备份（文件不存在或无法复制）。").arg(r.fileName));
        }
    }
    m_out << QStringLiteral("保存位置：") << QDir::toNativeSeparators(folder) << Qt::endl;
    return all ? QmkCli::Success : QmkCli::Partial;
}

// Reads the journal only. The plain form writes the id with a leading '#', a form that undo
// accepts back.
int Session::history()
{
    const QList<ChangeJournal::Batch> batches = m_store.journal().batches();
    if (m_json) {
        QJsonArray out;
        for (const ChangeJournal::Batch& b : batches)
            out.append(toJson(b));
        m_out << QJsonDocument(out).toJson(QJsonDocument::Indented);
        return QmkCli::Success;
    }
    for (const ChangeJournal::Batch& b : batches)
        m_out << '#' << b.id << '\t' << b.time << '\t' << b.action << '\t' << HistoryText::files(b, 1000)
              << '\t' << HistoryText::result(b) << Qt::endl;
    return QmkCli::Success;
}

// Without an argument it takes the store's last undoable change, where 0 means there is none. An
// id may carry the '#' that history prints: "#12" and "12" both give 12, while "abc", "0" and "-3"
// are Usage.
int Session::undo(const QStringList& args)
{
    qint64 id = 0;
    if (!args.isEmpty()) {
        bool ok = false;
        id = QString(args[0]).remove(QLatin1Char('#')).toLongLong(&ok);
        if (!ok || id <= 0)
            return QmkCli::Usage;
    } else {
        id = m_store.lastUndoable();
        if (id == 0)
            return fail(QStringLiteral("没有可撤销的更改。"));
    }
    if (!m_store.undo(id))
        return fail(m_store.error().isEmpty() ? StoreTexts::CannotUndo() : m_store.error());
    m_out << QStringLiteral("已撤销 #") << id << Qt::endl;
    return QmkCli::Success;
}
} // namespace

QString QmkCli::usage()
{
    return QStringLiteral(
        "用法: qmk [--run-dir 目录] [--game-dir 目录] [--json] 命令 [参数...]\n"
        "  list                 列出已挂载的皮肤（--json 输出 JSON）\n"
        "  mount 文件...        挂载皮肤压缩包\n"
        "  remove [--no-undo] 文件名...  删除皮肤（可撤销；--no-undo 不保留副本，不可撤销）\n"
        "  enable|disable 文件名...  启用或停用皮肤\n"
        "  clear                一键清除\n"
        "  repair [--fix]       扫描问题；--fix 修复\n"
        "  backup 目录          把所有皮肤备份到目录\n"
        "  history              历史记录（--json 输出 JSON）\n"
        "  undo [编号]          撤销最近一次（或指定编号）的更改\n");
}

// Settles everything that can be wrong with the command line before it takes the guard, so a
// mistyped command gets its help text even while the window is open.
int QmkCli::run(QStringList args)
{
    QString runDir = QCoreApplication::applicationDirPath();
    QString gameDir;
    bool gameGiven = false;
    bool json = false;
    // Stops at the first word that doesn't start with "--". Options therefore count only before
    // the command, and later ones, such as the --fix of repair, stay in args for the command
    // itself. A folder option with no value after it ends in Usage.
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--json")) {
            json = true;
        } else if ((option == QLatin1String("--run-dir") || option == QLatin1String("--game-dir")) &&
                   !args.isEmpty()) {
            (option == QLatin1String("--run-dir") ? runDir : gameDir) = args.takeFirst();
            gameGiven = gameGiven || option == QLatin1String("--game-dir");
        } else {
            m_err << usage();
            return Usage;
        }
    }
    if (args.isEmpty() || !Commands.contains(args.first())) {
        m_err << usage();
        return Usage;
    }
    const QString command = args.takeFirst();
    if (!QFileInfo(runDir).isDir()) {
        m_err << "qmk: " << QStringLiteral("运行目录「%1」不存在。").arg(runDir) << Qt::endl;
        return Usage;
    }
    runDir = QFileInfo(runDir).absoluteFilePath();
    // The stored path is read only if --game-dir was not given, and from the run folder settled
    // just above, so --run-dir also decides which settings apply. With nothing stored the path is
    // empty, which needGame() reports for the commands that need it.
    if (!gameGiven)
        gameDir = ConfigSettings::GamePath.stored(SettingsFile::inRunDir(runDir)).value_or(QString());
    else
        gameDir = QFileInfo(gameDir).absoluteFilePath();

    // The window and qmk share one guard: never two writers of the same records.
    InstanceGuard guard(StartupChecks::InstanceName);
    // Taken before the session exists, because open() already runs recovery. The guard is declared
    // first and so outlives the session.
    if (!guard.acquire()) {
        m_err << "qmk: " << QStringLiteral("QuillMark 正在运行（窗口或另一个 qmk），请先关闭它再试。")
              << Qt::endl;
        return Busy;
    }
    Session session(m_out, m_err, runDir, gameDir, json);
    if (!session.open())
        return Partial;
    const int status = session.run(command, args);
    if (status == Usage)
        m_err << usage();
    return status;
}

} // namespace quillmark
