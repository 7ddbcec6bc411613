#pragma once

// A temporary RunDir and game folder with a QuillMarkApp over them, a scripted Prompter, a
// recording Desktop, a recording window and either the real engine library or the scripted one.

#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "common/platform/runfiles.h"
#include "common/records/mountrecordfile.h"
#include "common/text/gbk.h"
#include "quillmark/library/quillmarkapp.h"
#include "quillmark/library/skinlistui.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/scriptedprompter.h"
#include "tests/support/testenv.h"
#include "tests/support/zipcreate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <zip.h>

namespace quillmark {
// Found by argument-dependent lookup, so it lives beside the record type.
inline void PrintTo(const qmk::MountRecord& r, std::ostream* os)
{
    *os << '{' << r.heroName.toStdString() << ", " << r.fileName.toStdString() << ", "
        << r.mountTime.toStdString() << ", " << r.status.toStdString() << ", " << r.path.toStdString() << '}';
}
} // namespace quillmark

class RecordingListUi final : public quillmark::SkinListUi
{
public:
    // Arguments are kept in call order, so a test can compare a whole run, such as {true, false}
    // for busy, and an empty list shows that the call was never made.
    QList<bool> busy;
    QStringList statuses;
    QStringList counts;
    QList<bool> hints;
    QList<bool> panelHides; // the `disable` argument of each hide
    QStringList pages;
    QStringList toasts;
    int activations = 0;

    void setBusy(bool b) override { busy << b; }
    void setStatusText(const QString& text) override { statuses << text; }
    void setCountText(const QString& text) override { counts << text; }
    void setEmptyHintVisible(bool visible) override { hints << visible; }
    void hideRowPanel(bool disable) override { panelHides << disable; }
    void showHomePage() override { pages << QStringLiteral("home"); }
    void showListPage() override { pages << QStringLiteral("list"); }
    void showToast(const QString& text) override { toasts << text; }
    void activateWindow() override { ++activations; }
};

// Writes a skin archive: one entry per hero folder given, plus a small text file.
inline bool writeSkinZip(const QString& path, const QStringList& heroes = {QStringLiteral("Ahri")},
                         const QByteArray& padding = {})
{
    // Returns false at once when the archive cannot be created, as there is then no handle to
    // close.
    zipFile zip = createZipFile(path);
    if (!zip)
        return false;
    bool ok = true;
    const auto add = [&](const QByteArray& name, const QByteArray& data) {
        zip_fileinfo info{};
        // The && chain stops at the first failure: once ok is false, later entries are skipped and
        // ok stays false.
        ok = ok &&
             zipOpenNewFileInZip64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1) ==
                 ZIP_OK &&
             zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) == ZIP_OK &&
             zipCloseFileInZip(zip) == ZIP_OK;
    };
    for (const QString& hero : heroes)
        add("DATA/Characters/" + hero.toUtf8() + "/Skins/Base/skin.dds", QByteArray(64, 'x'));
    add("readme.txt", "skin" + padding);
    // zipClose stands first so that the handle is released even after a failed entry; with ok in
    // front, the short circuit would skip it.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

class LibraryFixture : public ::testing::Test
{
protected:
    // Can be called again within a test once the folders have been removed; mkpath also accepts
    // folders that are already there.
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        runDir = m_tmp.filePath(QStringLiteral("run"));
        gameDir = m_tmp.filePath(QStringLiteral("game"));
        sources = m_tmp.filePath(QStringLiteral("downloads"));
        QDir().mkpath(runDir);
        QDir().mkpath(sources);
        QDir().mkpath(qmk::GameFolder::gameSubDir(gameDir));
        QFile marker(QDir(gameDir).filePath(qmk::GameFolder::MarkerFile));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.close();
        ASSERT_TRUE(qmk::GameFolder::writeStockList(gameDir));
        // A fixed clock: the app reads this member through a lambda, so a test that assigns to it
        // moves the app's time.
        now = QDateTime(QDate(2016, 4, 5), QTime(17, 20, 6));
    }

    // Builds the app over the real engine library (default) or the scripted one.
    void makeApp(bool scripted = false)
    {
        const QString library =
            scripted ? QDir(TestEnv::testLibDir())
                           .filePath(qmk::RunFiles::library(QStringLiteral("qmk_scripted_engine")))
                     : TestEnv::realEngineLibrary();
        // The script path goes into the environment and an empty script is written before the
        // engine is loaded below.
        if (scripted) {
            scriptPath = m_tmp.filePath(QStringLiteral("engine.script"));
            qputenv("QMK_SCRIPTED_ENGINE", QFile::encodeName(scriptPath));
            script({});
        }
        app = std::make_unique<quillmark::QuillMarkApp>(
            runDir,
            std::unique_ptr<qmk::EngineBinding>(
                new qmk::EngineBinding(qmk::EngineBinding::fromLibraryPath(library))),
            prompter, desktop, [this] { return now; });
        app->setGameDir(gameDir);
        ASSERT_TRUE(app->engine().load()) << app->engine().error().toStdString();
    }

    // Replaces the whole script and drops the log, so engineCalls() afterwards holds only calls
    // made since. Needs makeApp(true) first, which sets scriptPath.
    void script(const QStringList& lines)
    {
        QFile f(scriptPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.join(QLatin1Char('\n')).toUtf8() + "\n");
        QFile::remove(scriptPath + QStringLiteral(".log"));
    }

    // One entry per logged call, oldest first. No log file means that no call was logged and gives
    // an empty list.
    QStringList engineCalls() const
    {
        QFile f(scriptPath + QStringLiteral(".log"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // A skin archive in the downloads folder.
    QString skin(const QString& name, const QString& hero = QStringLiteral("Ahri"))
    {
        const QString path = QDir(sources).filePath(name);
        // EXPECT_ and not ASSERT_, because a fatal assertion can only stand in a function
        // returning void.
        EXPECT_TRUE(writeSkinZip(path, {hero}));
        return path;
    }

    // Puts rows and records in place as if mounted earlier (with the archives in the Game folder
    // and listed, when `placeArchives`).
    void seed(const QStringList& fileNames, bool placeArchives = true)
    {
        // Created only when absent, so a second seed() adds rows after the existing ones.
        quillmark::MountRecordFile file(app->recordFilePath());
        if (!file.exists())
            ASSERT_TRUE(file.create());
        ASSERT_TRUE(file.open());
        // Starts from the present text, so the stock names stay ahead of the added ones.
        QString list = qmk::GameFolder::readListText(gameDir);
        for (const QString& name : fileNames) {
            quillmark::MountRecord r{QStringLiteral("英雄") + name, name, QStringLiteral("2016年4月5日17时"),
                                     quillmark::MountRecord::StatusEnabled,
                                     qmk::GameFolder::archivePath(gameDir, name)};
            ASSERT_TRUE(file.appendBlank());
            // Fields count from 1 and texts from 0; setField writes to the record just appended.
            for (int k = 1; k <= 5; ++k)
                ASSERT_TRUE(file.setField(k, r.text(k - 1)));
            if (placeArchives) {
                ASSERT_TRUE(writeSkinZip(r.path));
                list += name + QStringLiteral("\r\n");
            }
        }
        file.close();
        ASSERT_TRUE(qmk::Gbk::writeFileAtomic(qmk::GameFolder::listPath(gameDir), list));
        app->store().load();
    }

    // Writes field k (1..5) of record row + 1 as a hand edit would, and reloads the store.
    void editRecord(int row, int field, const QString& text)
    {
        {
            // The inner scope ends the file object before the store reads the same file again.
            quillmark::MountRecordFile file(app->recordFilePath());
            ASSERT_TRUE(file.open() && file.goTo(row + 1));
            ASSERT_TRUE(file.setField(field, text));
        }
        app->store().load();
    }

    // Reads the file anew, without asking the store, so it shows what was really saved. A file
    // that cannot be opened gives an empty list, just like one without records.
    QList<quillmark::MountRecord> recordsOnDisk() const
    {
        quillmark::MountRecordFile file(quillmark::MountRecordFile::pathIn(runDir));
        if (!file.open())
            return {};
        QList<quillmark::MountRecord> out;
        for (int n = 1; n <= file.count(); ++n) {
            file.goTo(n);
            quillmark::MountRecord r;
            for (int k = 1; k <= 5; ++k)
                r.setText(k - 1, file.field(k));
            out << r;
        }
        return out;
    }

    QStringList rowFileNames() const
    {
        QStringList out;
        for (const quillmark::MountRecord& r : app->skins().records())
            out << r.fileName;
        return out;
    }

    // The invariant: row n holds the texts of record n + 1, and nothing else is in the file.
    void expectInStep() const { EXPECT_EQ(recordsOnDisk(), app->skins().records()); }

    // Includes the stock names as well as the mounted archives.
    QStringList listLines() const
    {
        return qmk::GameFolder::readListText(gameDir).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    bool inGame(const QString& name) const
    {
        return QFile::exists(qmk::GameFolder::archivePath(gameDir, name));
    }

    // Declared first and so destroyed last: the folders outlive the app that works in them.
    QTemporaryDir m_tmp;
    QString runDir, gameDir, sources, scriptPath;
    QDateTime now;
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    RecordingListUi ui;
    // Declared last, so it goes before the prompter, desktop and clock it was given.
    std::unique_ptr<quillmark::QuillMarkApp> app;
};
