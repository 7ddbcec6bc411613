/*
 * Runs one qmk command against the skin store of a run folder and reports through CliOutput.
 * open() comes first: it loads the records, sets the holding cap, registers pack recovery and
 * deals with interrupted work. run() then picks the command, with needGame() and needEngine()
 * placed in its chain as gates before the commands that depend on them, and closes the output.
 * Commands return a QmkCli status, and fail() joins an error line with the Partial status.
 */
#include "quillmark/cli/clisession.h"

#include "quillmark/cli/setcommands.h"
#include "quillmark/maintenance/packrecovery.h"

#include "common/gamefolder/gamefolder.h"
#include "common/settings/configsettings.h"
#include "common/settings/settingsfile.h"
#include "quillmark/cli/clitexts.h"
#include "quillmark/cli/qmkcli.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/mountedskinmodel.h"
#include "quillmark/library/mountfailure.h"
#include "quillmark/library/skinbackup.h"
#include "quillmark/library/storetexts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace qmk;

namespace quillmark {

// The store asks for the game folder through a lambda that captures this, so it reads m_gameDir at
// the time of the call; the session must therefore stay at one address while the store lives.
CliSession::CliSession(CliOutput& output, const QString& runDir, const QString& gameDir)
    : m_output(output), m_runDir(runDir), m_gameDir(gameDir),
      m_engine(QCoreApplication::applicationDirPath()),
      m_store(m_runDir, m_engine, [this] { return m_gameDir; })
{
}

int CliSession::fail(const QString& text)
{
    m_output.error(text);
    return QmkCli::Partial;
}

bool CliSession::open()
{
    using Outcome = MountedSkins::LoadReport::Outcome;
    // Load problems are reported, but only Unusable makes open() return false; a record that was
    // set aside or opened read-only still lets the session go on.
    const MountedSkins::LoadReport report = m_store.load();
    const QString path = QDir::toNativeSeparators(MountRecordFile::pathIn(m_runDir));
    if (report.outcome == Outcome::SetAside)
        fail(StoreTexts::SetAside().arg(path, report.reason, QDir::toNativeSeparators(report.asidePath)));
    else if (report.outcome == Outcome::Unusable)
        fail(StoreTexts::DamagedKept().arg(path, report.reason));
    else if (report.outcome == Outcome::ReadOnly)
        fail(StoreTexts::OpenedReadOnly().arg(path, report.reason));
    if (!report.journalProblem.isEmpty())
        fail(StoreTexts::JournalDamaged().arg(path, report.journalProblem));
    // The holding folder keeps what the window's preferences say, before anything is trimmed.
    const qint64 capMb = ConfigSettings::HoldingCapMb.read(SettingsFile::inRunDir(m_runDir));
    // capMb is 64 bits wide, so the product is not cut off at 32 bits: 4096 MB becomes 4294967296
    // bytes.
    m_store.setHoldingCap(capMb * 1024 * 1024);
    // An unfinished map or voice pack is finished or taken back by the pack code.
    RegisterPackRecovery(m_store, m_engine, m_runDir);
    // Must follow the registration, or recover() would have no pack code to hand unfinished packs
    // to.
    const QStringList putRight = m_store.recover();
    if (!putRight.isEmpty())
        fail(StoreTexts::RecoveredLead() + putRight.join(QCoreApplication::translate("Qmk", "；")));
    return report.outcome != Outcome::Unusable;
}

bool CliSession::needGame()
{
    if (!m_gameDir.isEmpty() && QFileInfo(GameFolder::gameSubDir(m_gameDir)).isDir())
        return true;
    fail(m_gameDir.isEmpty() ? CliTexts::NoGameDir()
                             : CliTexts::NotGameDir().arg(QDir::toNativeSeparators(m_gameDir)));
    return false;
}

bool CliSession::needEngine()
{
    // Without the engine each change would fail as if the engine had refused the archive.
    if (m_engine.load())
        return true;
    fail(MountFailure::EngineUnavailable().arg(m_engine.error()));
    return false;
}

int CliSession::run(const CommandLine& line)
{
    const QString& command = line.command;
    // The order of the tests decides what a command needs: those above needGame() skip both gates,
    // the repair scan needs the game only, and the rest need both. A failing gate has already
    // printed its error, so its branch just yields Partial.
    int status = QmkCli::Partial;
    if (command == QLatin1String("list"))
        status = list();
    else if (command == QLatin1String("history"))
        status = history();
    else if (command == QLatin1String("backup"))
        status = backup(line.args.first());
    else if (command == QLatin1String("set"))
        status = sets(line.args);
    else if (!needGame())
        status = QmkCli::Partial;
    else if (command == QLatin1String("repair") && !line.fix)
        status = repair(false); // a scan that only looks needs no engine
    else if (!needEngine())
        status = QmkCli::Partial;
    else if (command == QLatin1String("repair"))
        status = repair(true);
    else if (command == QLatin1String("mount"))
        status = mount(line.args, line.replace);
    else if (command == QLatin1String("remove"))
        status = remove(line.args, line.noUndo);
    else if (command == QLatin1String("enable") || command == QLatin1String("disable"))
        status = toggle(line.args, command == QLatin1String("enable"));
    else if (command == QLatin1String("clear"))
        status = clear();
    else if (command == QLatin1String("undo"))
        status = undo(line.changeId);
    // Reached on refusals too, so JSON mode prints its document even when a gate stopped the
    // command.
    m_output.finish();
    return status;
}

int CliSession::sets(const QStringList& args)
{
    // A switch or an import changes the game folder: they ask for the game and the engine first.
    const int status =
        SetCommands(m_output.out(), m_output.err(), m_store, m_runDir, m_output.json(), [this] {
            // The engine is loaded only if the game check passed, so one refusal prints one error.
            return needGame() && needEngine();
        }).run(args);
    if (status == QmkCli::Usage)
        m_output.err() << SetCommands::usage();
    m_output.ownDocument();
    return status;
}

int CliSession::list()
{
    m_output.skins(m_store.rows());
    return QmkCli::Success;
}

int CliSession::history()
{
    m_output.history(m_store.journal().batches());
    return QmkCli::Success;
}

int CliSession::repair(bool fix)
{
    const GameFolder::ListedNames listed(GameFolder::readListText(m_gameDir));
    int problems = 0;
    int fixed = 0;
    // Only a fix opens an action, and 0 means it could not begin. A scan leaves the store as it is
    // because each change below stands behind "fix &&".
    if (fix && m_store.beginAction(StoreTexts::ActionRepair) == 0)
        return fail(m_store.error());
    const auto problem = [&](const QString& file, const QString& text, bool done) {
        ++problems;
        fixed += done ? 1 : 0;
        // A scan reports what it found; a fix whether it was put right.
        m_output.result(file, !fix || done, text.arg(file));
    };
    // Goes from the end because drop() takes a row out: after dropping row 1 of 3, old row 2 sits
    // at 1, and a forward loop would skip it.
    for (int row = m_store.count() - 1; row >= 0; --row) {
        // A copy, so that r.fileName can still be reported after drop() has removed the row.
        const MountRecord r = m_store.at(row);
        if (!QFileInfo(r.path).isFile())
            problem(r.fileName, CliTexts::VanishedArchive(), fix && m_store.drop(row));
        else if (r.status == MountRecord::StatusEnabled && !listed.contains(r.fileName))
            problem(r.fileName, CliTexts::UnlistedSkin(), fix && m_store.relist(row));
    }
    for (const QString& name : m_store.unrecordedListed())
        problem(name, CliTexts::UnrecordedArchive(), fix && m_store.adopt(name));
    if (fix)
        m_store.endAction();
    if (problems == 0) {
        m_output.message(CliTexts::NoProblems());
        return QmkCli::Success;
    }
    if (!fix)
        return fail(CliTexts::ProblemsFound().arg(problems));
    m_output.message(CliTexts::ProblemsFixed().arg(fixed));
    return fixed == problems ? QmkCli::Success : fail(CliTexts::ProblemsLeft().arg(problems - fixed));
}

int CliSession::backup(const QString& chosen)
{
    if (!QFileInfo(chosen).isDir())
        return fail(CliTexts::NotAFolder().arg(chosen));
    const QString folder = QDir(chosen).filePath(LibraryTexts::BackupFolderPrefix +
                                                 SkinBackup::stamp(QDateTime::currentDateTime()));
    if (!QDir().mkpath(folder))
        return fail(CliTexts::CannotCreate().arg(QDir::toNativeSeparators(folder)));
    bool all = true;
    for (const MountRecord& r : m_store.rows()) {
        // QFile::copy does not overwrite, so a second row with the same file name fails and is
        // reported. The copy runs before all is consulted, so one failure does not stop the later
        // ones.
        const bool copied = QFile::copy(r.path, QDir(folder).filePath(r.fileName));
        all = all && copied;
        m_output.result(r.fileName, copied,
                        (copied ? CliTexts::BackedUp() : CliTexts::NotBackedUp()).arg(r.fileName));
    }
    m_output.message(CliTexts::SavedIn().arg(QDir::toNativeSeparators(folder)));
    return all ? QmkCli::Success : QmkCli::Partial;
}

int CliSession::undo(qint64 id)
{
    if (id == 0) {
        // The newest change that changed something and is not undone (or whose undo did not finish).
        id = m_store.lastUndoable();
        if (id == 0)
            return fail(CliTexts::NothingToUndo());
    }
    if (!m_store.undo(id))
        return fail(m_store.error().isEmpty() ? StoreTexts::CannotUndo() : m_store.error());
    m_output.message(CliTexts::Undone().arg(id));
    return QmkCli::Success;
}

// mid(0, row + 1) keeps the row itself as the last entry, so row stays a valid index: for row 2
// the list holds rows 0 to 2.
QString CliSession::sameHeroNotice(int row) const
{
    // Only the rows before it, as the window's report tells a run's archives one by one.
    const QStringList others = MountedSkinModel::sameHeroEnabled(m_store.rows().mid(0, row + 1), row);
    return others.isEmpty() ? QString() : MountedSkinModel::overrideText(m_store.at(row).fileName, others);
}

QString CliSession::avatarSkinsDir() const
{
    return QDir(m_runDir).filePath(QStringLiteral("AvatarSkins"));
}

void CliSession::movePictures(const QString& fileName) const
{
    const QString from =
        QDir(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("AvatarSkins")))
            .filePath(fileName);
    const QString to = QDir(avatarSkinsDir()).filePath(fileName);
    // When both names lead to the same folder, for example through a link, removing the target
    // below would delete the picture itself. A missing target has an empty canonical path, which
    // differs from that of the existing source.
    if (!QFileInfo(from).isDir() || QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return;
    QDir().mkpath(to);
    const QStringList pictures = QDir(from).entryList(QDir::Files);
    for (const QString& picture : pictures) {
        const QString target = QDir(to).filePath(picture);
        // QFile::rename and QFile::copy refuse an existing target, so an older picture has to go
        // first.
        QFile::remove(target);
        // A rename within a disk, else a copy (the run folder may lie on another one).
        if (!QFile::rename(QDir(from).filePath(picture), target) &&
            QFile::copy(QDir(from).filePath(picture), target))
            QFile::remove(QDir(from).filePath(picture));
    }
    // rmdir() removes only an empty folder, so subfolders and pictures that could not be moved
    // stay where they are.
    QDir().rmdir(from);
}

} // namespace quillmark
