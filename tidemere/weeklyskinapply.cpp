#include "tidemere/weeklyskinapply.h"

#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "common/platform/fileops.h"
#include "common/text/timetext.h"
#include "common/ui/prompter.h"
#include "tidemere/startupsequence.h"
#include "tidemere/tidemerenames.h"
#include "tidemere/usedskinlist.h"
#include "tidemere/weeklyinput.h"
#include "tidemere/weeklyintent.h"
#include "tidemere/weeklysession.h"
#include "tidemere/zipcheck.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace qmk;

namespace tidemere {

namespace {
// Where the hero's earlier weekly archive waits while the new one is mounted.
const QString PreviousFolder = QStringLiteral("previous");
} // namespace

WeeklySkinApply::WeeklySkinApply(WeeklySession& session, const QUrl& makerBase, EngineBinding& engine,
                                 Prompter& prompter, ResumableDownloader& downloader, QObject* parent)
    : QObject(parent), m_session(session), m_base(makerBase), m_engine(engine), m_prompter(prompter),
      m_downloader(downloader)
{
    connect(&m_downloader, &ResumableDownloader::finished, this, &WeeklySkinApply::onDownloaded);
}

void WeeklySkinApply::start(int slot)
{
    if (m_running)
        return;
    m_hero = m_session.currentHero();
    m_skin = m_session.skinField(slot);
    m_slot = slot;
    if (m_skin == QLatin1String("0")) {
        m_prompter.message(Prompter::Icon::Information, TidemereNames::Caption, RefusedText());
        emit finished(Outcome::Refused);
        return;
    }
    if (!WeeklyInput::isSafeHeroName(m_hero) || !WeeklyInput::isSkinNumber(m_skin)) {
        m_prompter.message(Prompter::Icon::Error, TidemereNames::Caption, BadRowText());
        emit finished(Outcome::Refused);
        return;
    }
    if (!m_engine.load()) {
        m_prompter.message(Prompter::Icon::Error, TidemereNames::Caption, m_engine.error());
        emit finished(Outcome::EngineMissing);
        return;
    }

    m_running = true;
    emit downloadStarted();
    QDir(m_session.runDir()).mkpath(TidemereNames::DownloadsFolder);
    const QString path =
        TidemereNames::ArchiveFolder + m_hero + QLatin1Char('_') + m_skin + QStringLiteral(".zip");
    // Resume on: each segment continues the stored bytes (the downloader checks that every
    // answer continues the same file), so a download longer than one segment still finishes.
    m_downloader.discardTemporaryFile();
    m_downloader.start(StartupSequence::documentUrl(m_base, path), true, m_segmentSeconds);
}

void WeeklySkinApply::onDownloaded(const ResumableDownloader::Result& result)
{
    if (!m_running)
        return;
    emit downloadEnded();
    if (result.outcome != ResumableDownloader::Outcome::Finished) {
        // A cancel keeps the partial file for a resume that this flow never makes.
        m_downloader.discardTemporaryFile();
        cleanUp(false);
        if (result.outcome == ResumableDownloader::Outcome::Cancelled)
            finish(Outcome::Cancelled);
        else
            fail(failureText(result.failure));
        return;
    }

    const QString downloads = QDir(m_session.runDir()).filePath(TidemereNames::DownloadsFolder);
    const QString archive = QDir(downloads).filePath(TidemereNames::weeklyArchiveName(m_hero));
    if (result.announced >= 0 && result.size != result.announced) {
        QFile::remove(result.filePath);
        cleanUp(false);
        fail(DamagedText());
        return;
    }
    QFile::remove(archive);
    // The finished file is moved, not read into memory; another file system needs a copy.
    const bool stored = QFile::rename(result.filePath, archive) || QFile::copy(result.filePath, archive);
    QFile::remove(result.filePath);
    if (!stored) {
        cleanUp(false);
        fail(LocalFileText());
        return;
    }
    if (!ZipCheck::isReadableZip(archive)) {
        cleanUp(false);
        fail(DamagedText());
        return;
    }
    mount(archive);
}

QString WeeklySkinApply::failureText(ResumableDownloader::Failure failure)
{
    using F = ResumableDownloader::Failure;
    switch (failure) {
    case F::NotFound:
        return NotFoundText();
    case F::Refused:
        return ServerRefusedText();
    case F::Stalled:
        return StalledText();
    case F::Changed:
        return ChangedText();
    case F::BadAnswer:
        return BadAnswerText();
    case F::LocalFile:
        return LocalFileText();
    case F::Network:
    case F::None:
        break;
    }
    return DownloadFailedText();
}

void WeeklySkinApply::fail(const QString& text)
{
    m_prompter.message(Prompter::Icon::Error, TidemereNames::Caption, text);
    finish(Outcome::DownloadFailed);
}

void WeeklySkinApply::mount(const QString& archive)
{
    const QString gameDir = m_session.gameDir();
    const QString name = TidemereNames::weeklyArchiveName(m_hero);
    const QString mounted = GameFolder::archivePath(gameDir, name);
    const QString previousDir =
        QDir(m_session.runDir()).filePath(TidemereNames::DownloadsFolder + QLatin1Char('/') + PreviousFolder);
    const QString previous = QDir(previousDir).filePath(name);

    // The journal knows of the change before the game folder does; a crash from here on is
    // taken back at the next start (WeeklyIntent::recover).
    WeeklyIntent intent;
    if (!intent.open(m_session.runDir(), TimeText(QDateTime::currentDateTime()), name,
                     QFileInfo::exists(mounted) ? previous : QString())) {
        cleanUp(false);
        fail(JournalFailedText());
        return;
    }
    bool hadPrevious = false;
    if (QFileInfo::exists(mounted)) {
        // A copy left by an interrupted earlier run would make the copy fail.
        QFile::remove(previous);
        if (!QDir().mkpath(previousDir) || !QFile::copy(mounted, previous)) {
            intent.close(false);
            cleanUp(false);
            fail(BackupFailedText());
            return;
        }
        hadPrevious = true;
        m_engine.uninstallSkin(gameDir, name);
    }

    if (m_engine.startupMount(gameDir, archive) != 1) {
        const bool restored = !hadPrevious || m_engine.startupMount(gameDir, previous) == 1;
        intent.close(false);
        cleanUp(true);
        m_prompter.message(Prompter::Icon::Error, TidemereNames::Caption,
                           restored ? MountFailedText() : MountFailedLostText());
        finish(Outcome::MountFailed);
        return;
    }

    // Closed before tidemere.ini is written: the game folder is whole either way, and a crash
    // between the two only leaves the marker unset.
    intent.close(true);
    cleanUp(true);
    UsedSkinList used;
    const QString recordFile = m_session.usedSkinFilePath();
    used.load(recordFile);
    used.put(m_hero, m_skin, QString::number(m_slot));
    if (!used.save(recordFile)) {
        m_prompter.message(Prompter::Icon::Warning, TidemereNames::Caption, RecordFailedText());
        finish(Outcome::RecordFailed);
        return;
    }
    emit markersChanged();
    m_prompter.message(Prompter::Icon::Information, TidemereNames::Caption, AppliedText());
    finish(Outcome::Applied);
}

void WeeklySkinApply::cleanUp(bool afterMount)
{
    const QDir runDir(m_session.runDir());
    FileOps::removeFolder(runDir.filePath(TidemereNames::DownloadsFolder));
    // The scratch folder is shared with the main program's mounts: it is only cleared after a
    // mount call of our own.
    if (afterMount)
        FileOps::removeFolder(runDir.filePath(TidemereNames::ScratchFolder));
}

void WeeklySkinApply::finish(Outcome outcome)
{
    m_running = false;
    emit finished(outcome);
}

} // namespace tidemere
