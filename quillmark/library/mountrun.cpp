#include "quillmark/library/mountrun.h"

#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "common/platform/fileops.h"
#include "common/settings/configsettings.h"
#include "common/ui/prompter.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/mountedskinmodel.h"
#include "quillmark/library/mountfailure.h"
#include "quillmark/library/quillmarkapp.h"
#include "quillmark/library/skinlistui.h"
#include "quillmark/library/storetexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>

using namespace qmk;

namespace quillmark {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(MountRun)
};
const QString LineEnd = QStringLiteral("\r\n");
} // namespace

QString MountRun::reportText(int chosen, int succeeded, int failed, const QString& successList,
                             const QString& failureList)
{
    // One pass of arg(): a file name holding "%1" stays as it is.
    return Tx::tr("共挂载%1个皮肤文件，挂载成功%2个，挂载失败%3个。\r\n以下为挂载成功的皮肤明细：\r\n%4"
                  "\r\n以下为挂载失败的皮肤明细：\r\n%5")
        .arg(QString::number(chosen), QString::number(succeeded), QString::number(failed), successList,
             failureList);
}

QString MountRun::skippedText(int skipped, const QString& skippedList)
{
    if (skipped == 0)
        return {};
    return Tx::tr("\r\n以下%1个皮肤已挂载同名皮肤，按你的选择未替换（跳过）：\r\n%2")
        .arg(QString::number(skipped), skippedList);
}

QString MountRun::toastText(int succeeded)
{
    return Tx::tr("成功挂载%1个皮肤，详情请自行查看。").arg(succeeded);
}

MountRun::MountRun(QuillMarkApp& app, SkinListUi& ui, const QStringList& paths, QObject* parent)
    : ListJob(app, ui, parent), m_paths(paths), m_given(true)
{
}

bool MountRun::begin()
{
    if (!m_app.requireGameDir())
        return false;
    // The dialog gives full paths, so a name holding ";" is one path like any other.
    if (!m_given)
        m_paths = m_app.prompter().pickFiles(LibraryTexts::PickTitle(), LibraryTexts::PickFilter());
    m_paths.removeAll(QString());
    if (m_paths.isEmpty())
        return false;

    if (!m_app.engine().load()) {
        m_app.prompter().message(Prompter::Icon::Error, LibraryTexts::Caption,
                                 MountFailure::EngineUnavailable().arg(m_app.engine().error()));
        return false;
    }

    QDir().mkpath(m_app.avatarSkinsDir());
    // The journal line of the run comes first; without it nothing is mounted.
    if (m_app.store().beginAction(StoreTexts::ActionMount) == 0) {
        m_app.prompter().message(Prompter::Icon::Error, LibraryTexts::Caption, m_app.store().error());
        return false;
    }
    m_deleteSource = ConfigSettings::Deletesource.read(m_app.settings()).isOn();
    return true;
}

bool MountRun::step()
{
    if (m_next >= m_paths.size())
        return false;
    const QString path = m_paths.at(m_next);
    const QString fileName = QFileInfo(path).fileName();
    const int row = m_app.store().rowOfFile(fileName);
    if (row >= 0) {
        ++m_next;
        announce(m_next, fileName);
        replace(row, path);
        return true;
    }
    const int first = m_next;
    qint64 bytes = 0;
    const QStringList slice = takeSlice(&bytes);
    announce(first + 1, fileName);
    QElapsedTimer clock;
    clock.start();
    mountElsewhere(slice, [this, slice, bytes, clock](int index, int added, const QString& reason) {
        mounted(slice.at(index), added, reason);
        if (index == slice.size() - 1)
            m_sliceBytes = nextSliceBytes(m_sliceBytes, bytes, clock.elapsed());
    });
    return true;
}

qint64 MountRun::nextSliceBytes(qint64 budget, qint64 bytes, qint64 elapsedMs)
{
    // The budget follows the pace of the slice just done, so that a slice takes about
    // SliceTargetMs: progress moves and a cancel request is honoured soon even on a slow disk.
    // A slice too quick to time lets the budget grow; growth is gradual, a slow disk cuts it at once.
    if (bytes <= 0 || elapsedMs < 10)
        return qBound(MinSliceBytes, budget * 2, MaxSliceBytes);
    const qint64 paced = bytes * SliceTargetMs / elapsedMs;
    return qBound(MinSliceBytes, qMin(paced, qMax(budget, bytes) * 8), MaxSliceBytes);
}

QStringList MountRun::takeSlice(qint64* bytes)
{
    // The archives from m_next on that go together: none of them is mounted yet, no two share a
    // file name (the second one would ask to replace the first), within the byte budget.
    QStringList slice;
    QSet<QString> names;
    *bytes = 0;
    while (m_next < m_paths.size() && slice.size() < MaxSliceArchives) {
        const QString path = m_paths.at(m_next);
        const QString fileName = QFileInfo(path).fileName();
        const qint64 size = qMax<qint64>(QFileInfo(path).size(), 0);
        if (!slice.isEmpty() && (*bytes + size > m_sliceBytes || names.contains(fileName.toCaseFolded()) ||
                                 m_app.store().rowOfFile(fileName) >= 0))
            break;
        slice << path;
        names << fileName.toCaseFolded();
        *bytes += size;
        ++m_next;
    }
    return slice;
}

QStringList MountRun::sameHeroBefore(int row)
{
    const QList<MountRecord>& rows = m_app.store().rows();
    // Rows only ever come at the end during a run; a replacement takes one out, and the index
    // starts again.
    if (m_indexedRows > row) {
        m_enabledByHero.clear();
        m_indexedRows = 0;
    }
    for (; m_indexedRows < row; ++m_indexedRows) {
        const MountRecord& r = rows.at(m_indexedRows);
        if (r.status == MountRecord::StatusEnabled)
            m_enabledByHero[r.heroName] << r.fileName;
    }
    return m_enabledByHero.value(rows.at(row).heroName);
}

void MountRun::replace(int row, const QString& path)
{
    // The old row goes: the rows after it move up.
    m_enabledByHero.clear();
    m_indexedRows = 0;
    const MountRecord& old = m_app.store().at(row);
    // "可随时撤销" only when the holding cap keeps the old archive's copy.
    const bool undoable = m_app.store().holdingKeeps(QFileInfo(old.path).size());
    const QString question = undoable ? MountFailure::AskReplace() : MountFailure::AskReplaceNoUndo();
    if (!m_app.prompter().askYesNo(Prompter::Icon::Question, LibraryTexts::Caption,
                                   question.arg(old.fileName, old.heroName))) {
        // The player chose to keep the mounted one: skipped, not failed.
        m_skippedList += QFileInfo(path).fileName() + LineEnd;
        ++m_skipped;
        return;
    }
    removeElsewhere(row, [this, path](bool removed, const QString& why) {
        if (!removed) {
            mounted(path, -1, why);
            return;
        }
        mountElsewhere({path},
                       [this, path](int, int added, const QString& reason) { mounted(path, added, reason); });
    });
}

void MountRun::mounted(const QString& path, int row, const QString& reason)
{
    const QString fileName = QFileInfo(path).fileName();
    if (row < 0) {
        m_failureList += MountFailure::line(fileName, reason) + LineEnd;
        ++m_failed;
        return;
    }
    m_successList += fileName + LineEnd;
    // Only the rows before it: the skins this one overrides, as the report tells them one by one
    // (archives later in the same slice are rows already, and say so in their own lines).
    const QStringList others = sameHeroBefore(row);
    if (!others.isEmpty())
        m_overrides += MountedSkinModel::overrideText(fileName, others) + LineEnd;
    if (m_deleteSource && !liesInGameFolder(path))
        QFile::remove(path);
    ++m_succeeded;
}

void MountRun::end()
{
    m_ui.activateWindow();
    m_app.store().endAction();
    const int rows = m_app.skins().rowCount();
    if (rows > 0)
        m_ui.setEmptyHintVisible(false);
    m_ui.showToast(toastText(m_succeeded));
    QString notDone;
    for (int i = m_next; i < m_paths.size(); ++i)
        notDone += QFileInfo(m_paths.at(i)).fileName() + LineEnd;
    m_app.prompter().message(
        Prompter::Icon::None, LibraryTexts::ReportCaption(),
        reportText(int(m_paths.size()), m_succeeded, m_failed, m_successList, m_failureList) +
            skippedText(m_skipped, m_skippedList) + notDoneText(notDone) +
            (m_overrides.isEmpty() ? QString() : LineEnd + m_overrides));
    m_ui.setCountText(LibraryTexts::countText(m_app.skins().rowCount(), 0));
    m_ui.showListPage();
}

bool MountRun::liesInGameFolder(const QString& path) const
{
    // QFileInfo compares canonical paths with the platform's letter-case rule.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    return folder.exists() && folder == QFileInfo(GameFolder::gameSubDir(m_app.gameDir()));
}

} // namespace quillmark
