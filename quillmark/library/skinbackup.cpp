/*
 * Copies the mounted archives into a newly stamped folder, one per step. begin() puts the
 * questions and fixes the folder and the row count, step() hands one copy to runElsewhere() and
 * tallies it in the second callback, and end() reports copies, failures and rows not reached.
 */
#include "quillmark/library/skinbackup.h"

#include "common/ui/desktop.h"
#include "common/ui/desktopfallback.h"
#include "common/ui/prompter.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/quillmarkapp.h"
#include "quillmark/library/skinlistui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QCoreApplication>
#include <memory>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(SkinBackup)
};
} // namespace

using namespace qmk;

namespace quillmark {

QString SkinBackup::stamp(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    QString out;
    // The parts are not padded: 5 January 2024, 09:07:03 gives "202415973".
    for (int part : {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()})
        out += QString::number(part);
    return out;
}

QString SkinBackup::reportText(int copied, const QString& folder, const QString& failureList)
{
    QString text = Tx::tr("一共备份%1个皮肤，保存位置为%2")
                       .arg(QString::number(copied), QDir::toNativeSeparators(folder));
    if (!failureList.isEmpty())
        text += Tx::tr("\r\n以下皮肤文件未能备份（文件不存在或无法复制）：\r\n%1").arg(failureList);
    return text;
}

QString SkinBackup::toastText(int copied)
{
    return Tx::tr("你已成功备份%1个皮肤，详情请自行查看。").arg(copied);
}

bool SkinBackup::begin()
{
    m_ui.hideRowPanel(false);
    Prompter& prompter = m_app.prompter();
    if (m_app.skins().rowCount() == 0) {
        prompter.message(Prompter::Icon::Information, LibraryTexts::Caption, LibraryTexts::NothingToBackUp());
        return false;
    }
    if (!m_app.requireGameDir())
        return false;
    if (!prompter.askYesNo(Prompter::Icon::Question, LibraryTexts::Caption, LibraryTexts::AskBackup()))
        return false;
    const QString chosen = prompter.pickFolder(LibraryTexts::BackupFolderTitle());
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir()) {
        prompter.message(Prompter::Icon::Information, LibraryTexts::Caption,
                         LibraryTexts::BackupFolderUnusable());
        return false;
    }
    // Set only after the last refusal, so a run that is turned down leaves no folder behind.
    m_total = m_app.skins().rowCount();
    m_folder = QDir(chosen).filePath(LibraryTexts::BackupFolderPrefix + stamp(m_app.now()));
    m_ui.setStatusText(LibraryTexts::StatusBackingUp());
    // If this fails, the copies fail too and their names reach the report.
    QDir().mkpath(m_folder);
    return true;
}

bool SkinBackup::step()
{
    if (m_next >= m_total)
        return false;
    // m_next moves on before the copy ends, so it counts rows started, not rows copied.
    const MountRecord record = m_app.skins().record(m_next++);
    announce(record.fileName);
    // The two callbacks share this flag: the first sets it, the second reads it, and shared
    // ownership keeps it alive after step() returns. The first captures its paths by value and
    // does not touch this object; the members change in the second.
    auto copied = std::make_shared<bool>(false);
    const QString to = QDir(m_folder).filePath(record.fileName);
    // QFile::copy never overwrites: a second backup within the same second keeps the first one's files.
    runElsewhere([copied, from = record.path, to] { *copied = QFile::copy(from, to); },
                 [this, copied, name = record.fileName] {
                     if (*copied)
                         ++m_copied;
                     else
                         m_failureList += name + QStringLiteral("\r\n");
                 });
    return true;
}

void SkinBackup::end()
{
    m_ui.setStatusText(LibraryTexts::StatusBackedUp());
    m_ui.showToast(toastText(m_copied));
    QString notDone;
    // After a full run m_next equals m_total and the list stays empty. The second bound guards
    // against a list that has become shorter.
    for (int r = m_next; r < m_total && r < m_app.skins().rowCount(); ++r)
        notDone += m_app.skins().record(r).fileName + QStringLiteral("\r\n");
    m_app.prompter().message(Prompter::Icon::None, LibraryTexts::Caption,
                             reportText(m_copied, m_folder, m_failureList) + notDoneText(notDone));
    DesktopFallback::openFolder(m_app.desktop(), m_app.prompter(), m_folder);
    m_ui.setStatusText(QString());
}

} // namespace quillmark
