// qmk_screens [--language zh_CN|en] [--check] OUTDIR [RUNDIR]: renders QuillMark's windows to
// OUTDIR/<name>.png, in Chinese (default) or English. The windows work on a scratch run and game
// folder with a few made-up rows; RUNDIR (default: beside this program, ../RunDir) gives the
// engine library and maker.ini. With --check, every text that does not fit its box is listed on
// standard error and the exit status is 3. Run it with QT_QPA_PLATFORM=offscreen.
#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "common/records/mountrecordfile.h"
#include "common/settings/makerconfig.h"
#include "common/settings/settingsfile.h"
#include "common/ui/apptranslation.h"
#include "common/ui/desktop.h"
#include "common/ui/prompter.h"
#include "quillmark/kit/showtoast.h"
#include "quillmark/kit/toastwindow.h"
#include "quillmark/library/launcher.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/preferences.h"
#include "quillmark/library/quillmarkapp.h"
#include "quillmark/library/sets/skinsetflow.h"
#include "quillmark/library/sets/skinsettable.h"
#include "quillmark/library/widgets/archivelistviewer.h"
#include "quillmark/library/widgets/donationwindow.h"
#include "quillmark/library/widgets/entryeditordialog.h"
#include "quillmark/library/widgets/historywindow.h"
#include "quillmark/library/widgets/libraryart.h"
#include "quillmark/library/widgets/mainwindow.h"
#include "quillmark/library/widgets/preferenceswindow.h"
#include "quillmark/library/widgets/skinsetwindow.h"
#include "quillmark/library/widgets/wardrobewindow.h"
#include "quillmark/maintenance/widgets/packmanagerwindow.h"
#include "quillmark/maintenance/widgets/repaircenterwindow.h"
#include "quillmark/shell/widgets/aboutwindow.h"
#include "quillmark/shell/widgets/closequestionwindow.h"
#include "quillmark/shell/widgets/contactwindow.h"
#include "quillmark/shell/widgets/previewwindow.h"
#include "tools/screens/textfit.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QItemSelectionModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <cstdio>

using namespace qmk;
using namespace quillmark;

namespace {
// Answers nothing and opens nothing: the windows are only drawn.
class SilentPrompter final : public Prompter
{
public:
    void message(Icon, const QString&, const QString&) override {}
    // A question is answered with no, and the pickers below return empty results, as if cancelled,
    // so no dialog can hold up the run.
    bool askYesNo(Icon, const QString&, const QString&) override { return false; }
    QStringList pickFiles(const QString&, const QString&) override { return {}; }
    QString pickFolder(const QString&) override { return {}; }
    QString pickSaveFile(const QString&, const QString&, const QString&) override { return {}; }
};

// Reports failure for each request, so drawing the windows starts no browser, file manager or
// other program. The process id pointer of startDetached is left unwritten.
class SilentDesktop final : public Desktop
{
public:
    bool openUrl(const QUrl&) override { return false; }
    bool openFolder(const QString&) override { return false; }
    bool revealFile(const QString&) override { return false; }
    bool startDetached(const QString&, const QStringList&, const QString&, qint64*) override { return false; }
};

// Lets queued work and timers run for a moment, so a window is laid out and painted.
void settle(int ms = 50)
{
    // show() leaves part of the layout and painting to posted events, which are handled only while
    // an event loop runs. This nested loop handles them until the timer ends it, 50 ms by default.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Takes the pictures, called like a function with a window and a file name. Trouble with one
// window is noted in a flag instead of ending the run, so the remaining windows are still drawn;
// main turns the two flags into the exit status.
class Shooter
{
public:
    Shooter(const QString& outDir, bool check) : m_out(outDir), m_check(check) {}

    // Shows the window, lets it settle, checks its texts if asked, then saves it as <name>.png.
    // The window is left shown, so the same one can be changed and shot again under another name.
    void operator()(QWidget& w, const QString& name)
    {
        w.show();
        settle();
        if (m_check) {
            // Runs after settle() because the boxes get their final sizes during layout. Findings
            // go to stderr, while stdout carries the paths of the saved pictures.
            for (const QString& clipped : clippedTexts(&w)) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(clipped));
                m_clipped = true;
            }
        }
        const QString path = m_out.filePath(name + QStringLiteral(".png"));
        // A picture that cannot be written is reported and remembered, and the run goes on.
        if (w.grab().save(path)) {
            std::printf("%s\n", qPrintable(QDir::toNativeSeparators(path)));
        } else {
            std::fprintf(stderr, "could not write %s\n", qPrintable(QDir::toNativeSeparators(path)));
            m_failed = true;
        }
    }
    bool failed() const { return m_failed; }
    bool clipped() const { return m_clipped; }

private:
    QDir m_out;
    bool m_check;
    bool m_failed = false;
    bool m_clipped = false;
};
// The scratch run and game folders the windows work on.
struct Scratch
{
    // Receives the copy of maker.ini, and is the run folder the app and the windows are given.
    QString run;
    QString game;
};

// Makes a run folder with the built maker.ini and a game folder with its marker and stock list.
Scratch makeScratch(const QTemporaryDir& scratch, const QString& builtRun)
{
    // Both folders lie inside the temporary folder, which QTemporaryDir deletes in its destructor,
    // so `scratch` must outlive whatever uses the returned paths.
    const Scratch folders{scratch.filePath(QStringLiteral("run")), scratch.filePath(QStringLiteral("game"))};
    QDir().mkpath(folders.run);
    QDir().mkpath(GameFolder::gameSubDir(folders.game));
    // Opening for writing is enough to create the marker as an empty file; the temporary QFile
    // closes it at the end of the statement.
    QFile(QDir(folders.game).filePath(GameFolder::MarkerFile)).open(QIODevice::WriteOnly);
    GameFolder::writeStockList(folders.game);
    // QFile::copy does not replace an existing file, which is no obstacle in a fresh folder. Its
    // result is not looked at: without a maker.ini in `builtRun`, the scratch run folder simply
    // has none.
    QFile::copy(QDir(builtRun).filePath(MakerConfig::FileName),
                QDir(folders.run).filePath(MakerConfig::FileName));
    return folders;
}

// A few made-up rows: one with a hero name, one disabled.
QList<MountRecord> sampleRows(const QString& game)
{
    QList<MountRecord> rows;
    for (const char* file : {"Ahri_Arcade.zip", "Garen_God_King.zip", "Jinx_Star.zip"}) {
        const QString name = QString::fromLatin1(file);
        // The first field is the part of the name before the first underscore:
        // "Garen_God_King.zip" gives "Garen".
        rows.append({name.section(QLatin1Char('_'), 0, 0), name, QStringLiteral("2016年4月5日17时20分6秒"),
                     MountRecord::StatusEnabled, GameFolder::archivePath(game, name)});
    }
    // Later steps lean on these positions: row 0 is the hero that gets a second skin in
    // shootSetsAndWardrobe, and row 1 is the one selected for the list picture.
    rows[0].heroName = QStringLiteral("九尾妖狐");
    rows[1].status = MountRecord::StatusDisabled;
    return rows;
}

// The store reads its rows from the record file, as at a real start.
void writeRecords(QuillMarkApp& app, const QList<MountRecord>& records)
{
    // Called twice in a run, the second time with a longer list, so the earlier file is removed
    // and the rows are written from scratch.
    QFile::remove(app.recordFilePath());
    MountRecordFile file(app.recordFilePath());
    if (file.create() && file.open()) {
        for (const MountRecord& r : records) {
            file.appendBlank();
            // Record fields count from 1 and the texts of a MountRecord from 0: field 1 gets
            // text(0), field 5 gets text(4).
            for (int k = 1; k <= 5; ++k)
                file.setField(k, r.text(k - 1));
        }
    }
    // Reached even when the file could not be created or opened, so the store is reloaded in
    // either case.
    app.store().load();
}

// The main window's home page, its list with the row panel open and its empty list; then the
// windows it opens: entry editor, donation, archive-list viewer and a toast.
void shootLibraryWindows(Shooter& shoot, QuillMarkApp& app, const QString& game, int rowCount)
{
    // One window serves the three pictures home, list and list-empty, and is the parent of the
    // dialogs after them. The order of the steps matters, since each picture shows the state the
    // earlier steps left.
    MainWindow window(app);
    window.setCountText(LibraryTexts::countText(rowCount, 0));
    shoot(window, QStringLiteral("home"));
    window.showListPage();
    // Index 1 is the second sample row, the disabled one. The Rows flag extends the selection from
    // this cell to the whole row, and it is made before the right click that opens the panel.
    window.skinList()->selectionModel()->select(window.skinList()->model()->index(1, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window.listRightClicked({300, 150});
    shoot(window, QStringLiteral("list"));
    // The record file is moved aside rather than deleted, so that a reload gives the store an
    // empty list and the rows can be brought back afterwards.
    const QString kept = app.recordFilePath() + QStringLiteral(".kept");
    QFile::rename(app.recordFilePath(), kept);
    app.store().load();
    window.setEmptyHintVisible(true);
    window.listLeftClicked();
    shoot(window, QStringLiteral("list-empty"));
    // The rows must be back before the entry editor opens, as it and the history picture work on
    // the same store.
    QFile::rename(kept, app.recordFilePath());
    app.store().load();

    EntryEditorDialog editor(app, 0, &window);
    shoot(editor, QStringLiteral("editor"));
    DonationWindow donation(&window);
    shoot(donation, QStringLiteral("donation"));
    ArchiveListViewer viewer(game);
    shoot(viewer, QStringLiteral("viewer"));
    // Carries out one named action on the store first, so there is a change on record by the time
    // the history window is built from that store.
    app.store().beginAction(QStringLiteral("启用/停用"));
    app.store().setEnabled(2, false);
    app.store().endAction();
    // The size passed is 100 * 1,048,576 = 104,857,600; the cast makes the shift 64 bits wide.
    HistoryWindow history(app.store(), app.prompter(), qint64(100) << 20, &window);
    shoot(history, QStringLiteral("history"));
    ShowToast(QStringLiteral("你已成功备份3个皮肤，详情请自行查看。"));
    // CurrentToast() can be null; then toast.png is not written and this does not count as a
    // failure.
    if (ToastWindow* toast = CurrentToast())
        shoot(*toast, QStringLiteral("toast"));
    // Ends the toast here, so it does not stay up while the later windows are shot.
    CloseToast();
}

// Shoots one preferences window twice, on the page it opens with and on the page at index 1. The
// launcher and the preferences are declared before the window that uses them, so they are
// destroyed after it.
void shootPreferences(Shooter& shoot, const QString& run, Prompter& prompter, Desktop& desktop)
{
    Launcher launcher(run, prompter, desktop, [](const QString&) { return QString(); });
    Preferences prefs(run, prompter, launcher, {});
    PreferencesWindow preferences(prefs);
    shoot(preferences, QStringLiteral("preferences-basic"));
    preferences.pages()->setCurrentIndex(1);
    shoot(preferences, QStringLiteral("preferences-paths"));
}

// The repair center before and after a scan of one made-up row, and its known-problems page.
void shootRepairCenter(Shooter& shoot, const Scratch& folders, Prompter& prompter, Desktop& desktop)
{
    const QString game = folders.game;
    // The services below capture this list and `game` by reference. Both are declared ahead of the
    // window and therefore outlive it.
    QList<RepairScan::Row> scanRows{{QStringLiteral("Ahri_demo.zip"), QStringLiteral("启用"),
                                     GameFolder::archivePath(game, QStringLiteral("Ahri_demo.zip"))}};
    RepairCenterWindow::Services rs;
    rs.runDir = folders.run;
    rs.gameDir = [&] { return game; };
    rs.rows = [&] { return scanRows; };
    // Stands in for the real operation: it touches nothing and returns 1 whatever the row.
    rs.scanHooks.enableOperation = [](const QString&, int) { return 1; };
    // Removing a row shifts the ones behind it, so the positions have to come highest first: from
    // rows A, B, C the order 2, 0 leaves B.
    rs.deleteRows = [&](const QList<int>& order) {
        for (int r : order)
            scanRows.removeAt(r);
    };
    RepairCenterWindow repair(rs, prompter, desktop);
    shoot(repair, QStringLiteral("repaircenter-start"));
    {
        QEventLoop scanned;
        // Connected before the scan starts, so that its end cannot be missed. The loop is local to
        // this block, and its destruction drops the connection.
        QObject::connect(&repair.flow(), &RepairCenter::scanFinished, &scanned, &QEventLoop::quit);
        repair.flow().scan();
        // A scan may already be over when scan() returns. Its signal then called quit() on a loop
        // that was not running, which has no lasting effect, and exec() would wait for a signal
        // that does not come again.
        if (repair.flow().scanning())
            scanned.exec();
    }
    shoot(repair, QStringLiteral("repaircenter-result"));
    repair.pages()->setCurrentIndex(RepairCenterUi::KnownProblemsPage);
    shoot(repair, QStringLiteral("repaircenter-known-problems"));
}

// The first picture shows the window as it opens, so it has to be taken before a tab is chosen;
// the tabs at index 0 and 1 follow. `game` is captured by reference and must outlive the window.
void shootPackManager(Shooter& shoot, const Scratch& folders, Prompter& prompter, Desktop& desktop)
{
    const QString game = folders.game;
    PackManagerWindow::Services ps;
    ps.runDir = folders.run;
    ps.gameDir = [&] { return game; };
    PackManagerWindow packs(ps, prompter, desktop);
    shoot(packs, QStringLiteral("packmanager-notice"));
    packs.tabs()->setCurrentIndex(0);
    shoot(packs, QStringLiteral("packmanager-maps"));
    packs.tabs()->setCurrentIndex(1);
    shoot(packs, QStringLiteral("packmanager-voices"));
}

// The shell's windows: close question, about, contact and preview.
void shootShellWindows(Shooter& shoot, const QString& run, Desktop& desktop)
{
    CloseQuestionWindow question(SettingsFile::inRunDir(run));
    shoot(question, QStringLiteral("close-question"));
    AboutWindow about(run, desktop, nullptr);
    shoot(about, QStringLiteral("about"));
    ContactWindow contact(run);
    shoot(contact, QStringLiteral("contact"));
    // The name matches none of the sample rows.
    PreviewWindow preview(run, QStringLiteral("none.zip"));
    shoot(preview, QStringLiteral("preview-default"));
}
// The skin-set window with two saved sets, and the hero wardrobe with a hero that has two
// enabled skins.
void shootSetsAndWardrobe(Shooter& shoot, QuillMarkApp& app, const QList<MountRecord>& rows)
{
    QList<MountRecord> more = rows;
    // Copying row 0 keeps its hero name and its enabled status; with another file name it becomes
    // the second enabled skin of the same hero.
    MountRecord second = rows[0];
    second.fileName = QStringLiteral("Ahri_Star_Guardian.zip");
    more << second;
    // Writes the records anew from `rows`, so the change shootLibraryWindows made through the
    // store does not carry over. The wardrobe and the set window then see four rows.
    writeRecords(app, more);
    {
        // The inner block ends the table's life before SkinSetFlow is built on the same run
        // folder. If the table does not open, no sets are saved and the windows are still shot.
        SkinSetTable table(app.runDir());
        if (table.open()) {
            table.save(SkinSet{QStringLiteral("排位常用"),
                               {SkinSetEntry{rows[0].fileName, rows[0].heroName, 1, {}}}});
            table.save(
                SkinSet{QStringLiteral("大乱斗"), {SkinSetEntry{rows[2].fileName, rows[2].heroName, 1, {}}}});
        }
    }
    // Declared before the window that refers to it, so it is destroyed after it.
    SkinSetFlow flow(app.store(), app.runDir(), app.prompter());
    SkinSetWindow sets(flow);
    shoot(sets, QStringLiteral("skinsets"));
    WardrobeWindow wardrobe(app.store(), app.runDir(), app.prompter());
    shoot(wardrobe, QStringLiteral("wardrobe"));
}
} // namespace

// Reads the arguments, sets up the language and the scratch folders, then runs the shooting
// functions one after another on one shared app. Exit status 2 means wrong usage; 1 a missing
// English catalog, an output folder that cannot be made or a picture that was not saved; 3 texts
// that do not fit.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Asked of QApplication rather than read from argv: Qt has by then taken out the options it
    // handles itself, such as -platform.
    QStringList args = application.arguments();
    QString language = AppTranslation::Chinese;
    bool check = false;
    // `i` stays put after a removal, because the next argument moves into its place. "--check out"
    // becomes "out" at index 1, and the options may stand before, between or after the folders.
    for (qsizetype i = 1; i < args.size();) {
        if (args.at(i) == QLatin1String("--check")) {
            check = true;
            args.removeAt(i);
        } else if (args.at(i) == QLatin1String("--language") && i + 1 < args.size()) {
            language = args.at(i + 1);
            args.remove(i, 2);
        } else {
            ++i;
        }
    }
    // The program's name is still at index 0, so a size below 2 means OUTDIR is absent.
    if (args.size() < 2 || (language != AppTranslation::Chinese && language != AppTranslation::English)) {
        std::fprintf(stderr, "usage: qmk_screens [--language zh_CN|en] [--check] OUTDIR [RUNDIR]\n");
        return 2;
    }
    // The catalogs the build makes, beside this program's folder.
    const AppTranslation translation(
        QStringLiteral("quillmark"), language,
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../i18n")));
    // English alone insists on a loaded catalog; a run in Chinese goes on without one.
    if (language == AppTranslation::English && !translation.catalogLoaded()) {
        std::fprintf(stderr, "the English catalog was not found\n");
        return 1;
    }
    const QString out = args.at(1);
    const QString builtRun =
        args.size() > 2 ? args.at(2)
                        : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../RunDir"));
    // mkpath also succeeds when the folder already exists, so pictures can be written into the
    // same folder again.
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "could not create %s\n", qPrintable(out));
        return 1;
    }
    // Given a class name, setFont applies to that class and those derived from it. It is set
    // before the first window is built.
    QApplication::setFont(LibraryArt::buttonFont(), "QPushButton");

    // Declared ahead of the app, so it is destroyed after it and the folder is deleted once the
    // app no longer uses it.
    QTemporaryDir scratch;
    const Scratch folders = makeScratch(scratch, builtRun);
    SilentPrompter prompter;
    SilentDesktop desktop;
    Shooter shoot(out, check);

    // The engine binding is given the built run folder, while the app itself works in the scratch
    // one.
    QuillMarkApp app(folders.run, std::make_unique<EngineBinding>(builtRun), prompter, desktop);
    app.setGameDir(folders.game);
    // Kept for the whole run: shootSetsAndWardrobe builds its longer list from these same rows.
    const QList<MountRecord> rows = sampleRows(folders.game);
    writeRecords(app, rows);

    shootLibraryWindows(shoot, app, folders.game, int(rows.size()));
    shootPreferences(shoot, folders.run, prompter, desktop);
    shootRepairCenter(shoot, folders, prompter, desktop);
    shootPackManager(shoot, folders, prompter, desktop);
    shootShellWindows(shoot, folders.run, desktop);
    // Comes last because it replaces the record file the earlier pictures rely on.
    shootSetsAndWardrobe(shoot, app, rows);
    // An unsaved picture outranks clipped text: when both happened the status is 1.
    if (shoot.failed())
        return 1;
    return shoot.clipped() ? 3 : 0;
}
