/*
 * Carries out the user's commands on skin sets and reports each outcome through the prompter.
 * Quick commands open a SkinSetTable of their own, act and tell the result. Saving and importing
 * need hashing, so they go through runLong(): the work part runs on the worker and the done part
 * back on this object's thread, where the store may be used. The busy flag keeps a second change
 * from starting meanwhile, and m_stop ends the hashing early, in which case the done part leaves
 * everything unchanged.
 */
#include "quillmark/library/sets/skinsetflow.h"

#include "common/ui/prompter.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/sets/archivehashes.h"
#include "quillmark/library/sets/setimport.h"
#include "quillmark/library/sets/setswitch.h"
#include "quillmark/library/sets/settexts.h"
#include "quillmark/library/sets/skinsetcapture.h"
#include "quillmark/library/sets/skinsetformat.h"
#include "quillmark/library/sets/skinsettable.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSaveFile>

using namespace qmk;

namespace quillmark {

namespace {
// Gives an empty string when nothing is missing.
QString missingText(const QList<SkinSetEntry>& missing)
{
    QStringList named;
    for (const SkinSetEntry& e : missing)
        named << SetTexts::MissingSkin().arg(e.fileName, e.heroName);
    return named.isEmpty() ? QString() : SetTexts::MissingLead().arg(named.join(QStringLiteral("、")));
}
} // namespace

SkinSetFlow::SkinSetFlow(MountedSkins& store, QString runDir, Prompter& prompter, QObject* parent)
    : QObject(parent), m_store(store), m_runDir(std::move(runDir)), m_prompter(prompter)
{
}

SkinSetFlow::~SkinSetFlow()
{
    // The flag is set before the worker is stopped, so that hashing under way can end at its next
    // check instead of going through the remaining archives.
    m_stop = true;
    m_worker.stop();
}

void SkinSetFlow::tell(const QString& text, bool problem)
{
    m_prompter.message(problem ? Prompter::Icon::Warning : Prompter::Icon::Information, LibraryTexts::Caption,
                       text);
}

void SkinSetFlow::setBusy(bool busy)
{
    m_busy = busy;
    emit busyChanged(busy);
}

QList<SkinSetFlow::Listed> SkinSetFlow::sets() const
{
    QList<Listed> out;
    SkinSetTable table(m_runDir);
    if (!table.open())
        return out;
    // A set that cannot be loaded is still listed, with 0 skins.
    for (const QString& name : table.names())
        out << Listed{name, int(table.load(name).value_or(SkinSet{}).skins.size())};
    return out;
}

void SkinSetFlow::runLong(std::function<void()> work, std::function<void()> done)
{
    // Cleared for each run, since a stop left over from the last one would end this one at once.
    m_stop = false;
    setBusy(true);
    QPointer<SkinSetFlow> self(this);
    // The worker holds only a guarded pointer for the way back. The queued call runs on this
    // object's thread, so done() may touch the store, show messages and open the table.
    m_worker.post([self, work = std::move(work), done = std::move(done)] {
        work();
        QMetaObject::invokeMethod(
            self.data(),
            [self, done] {
                if (!self)
                    return;
                // Busy is cleared before done(), so whatever done() sets off can start another
                // command. finished() follows even when done() returned early because of a stop.
                self->setBusy(false);
                done();
                emit self->finished();
            },
            Qt::QueuedConnection);
    });
}

void SkinSetFlow::save(const QString& name)
{
    const QString trimmed = name.trimmed();
    // A call while busy is ignored without a message; a bad name is reported. The limit counts
    // UTF-16 units, so a character such as an emoji takes at least two of the 200.
    if (m_busy || trimmed.isEmpty() || trimmed.size() > 200) {
        if (!m_busy)
            tell(SetTexts::BadSetName(), true);
        return;
    }
    {
        // The overwrite question comes before the hashing, so that a "no" costs no waiting. The
        // block ends this table's life before the worker opens its own connection.
        SkinSetTable table(m_runDir);
        if (!table.open())
            return tell(table.error(), true);
        if (table.load(trimmed) &&
            !m_prompter.askYesNo(
                Prompter::Icon::Question, LibraryTexts::Caption,
                QCoreApplication::translate("SkinSets", "已有名为「%1」的方案，是否用当前状态覆盖？")
                    .arg(trimmed)))
            return;
    }
    // The rows are copied here, on the store's thread. The worker hashes this copy and build()
    // uses the same one, so changes to the list in the meantime cannot part rows from digests.
    const QList<MountRecord> rows = m_store.rows();
    // Shared by both parts: the worker fills it, and the done part reads it only after the work
    // has ended.
    auto digests = std::make_shared<QHash<QString, QByteArray>>();
    const QString runDir = m_runDir;
    runLong(
        [this, rows, digests, runDir] {
            *digests = ArchiveHashes(runDir).hash(
                SkinSetCapture::archivesToHash(rows),
                [this](int done, int total, const QString& file) { emit progress(done, total, file); },
                &m_stop);
        },
        [this, rows, digests, trimmed] {
            // A stopped run has digests for only some skins, so nothing is saved and a set of the
            // same name stays as it was.
            if (m_stop)
                return;
            SkinSetTable table(m_runDir);
            const SkinSet set = SkinSetCapture::build(trimmed, rows, *digests);
            if (!table.open() || !table.save(set))
                return tell(table.error(), true);
            emit setsChanged();
            tell(SetTexts::Saved().arg(trimmed).arg(set.skins.size()));
        });
}

void SkinSetFlow::switchTo(const QString& name)
{
    if (m_busy)
        return;
    SkinSetTable table(m_runDir);
    if (!table.open())
        return tell(table.error(), true);
    const std::optional<SkinSet> set = table.load(name);
    if (!set)
        return tell(SetTexts::NoSuchSet().arg(name), true);
    const SetSwitch::Result r = SetSwitch(m_store, *set).run();
    QStringList lines;
    // Action 0 without an error means nothing had to change. Action 0 with an error means the
    // store could not begin, and only the error line is shown. Any other action counts as
    // switched, even if some skins were refused.
    if (r.action == 0 && r.error.isEmpty())
        lines << SetTexts::AlreadyActive().arg(name);
    else if (r.action != 0)
        lines << SetTexts::Switched().arg(name).arg(r.enabled.size()).arg(r.disabled.size());
    if (!r.refused.isEmpty())
        lines << SetTexts::RefusedLead().arg(r.refused.join(QStringLiteral("、")));
    if (!r.error.isEmpty())
        lines << r.error;
    if (!r.missing.isEmpty())
        lines << missingText(r.missing);
    // The warning icon is used as soon as one skin was refused or missing, even if the rest were
    // switched.
    tell(lines.join(QStringLiteral("\r\n")),
         !r.refused.isEmpty() || !r.missing.isEmpty() || !r.error.isEmpty());
}

void SkinSetFlow::rename(const QString& from, const QString& to)
{
    const QString name = to.trimmed();
    // Checked before the lookup below, which would otherwise find the set itself and report its
    // own name as taken.
    if (m_busy || name == from)
        return;
    SkinSetTable table(m_runDir);
    if (!table.open())
        return tell(table.error(), true);
    if (name.isEmpty() || name.size() > 200)
        return tell(SetTexts::BadSetName(), true);
    if (table.load(name))
        return tell(SetTexts::SetExists().arg(name), true);
    // A failure without an error text means that no set is named `from`.
    if (!table.rename(from, name))
        return tell(table.error().isEmpty() ? SetTexts::NoSuchSet().arg(from) : table.error(), true);
    emit setsChanged();
}

void SkinSetFlow::remove(const QString& name)
{
    // The busy check comes first, so no question is asked while a long run is going on.
    if (m_busy ||
        !m_prompter.askYesNo(
            Prompter::Icon::Question, LibraryTexts::Caption,
            QCoreApplication::translate("SkinSets", "确定删除方案「%1」吗？（皮肤本身不受影响）").arg(name)))
        return;
    SkinSetTable table(m_runDir);
    if (!table.open() || !table.remove(name))
        return tell(SetTexts::NoSuchSet().arg(name), true);
    emit setsChanged();
}

void SkinSetFlow::exportFile(const QString& name)
{
    SkinSetTable table(m_runDir);
    // A table that cannot be opened is reported like an unknown name. There is no busy check: the
    // set is only read.
    const std::optional<SkinSet> set = table.open() ? table.load(name) : std::nullopt;
    if (!set)
        return tell(SetTexts::NoSuchSet().arg(name), true);
    const QString path = m_prompter.pickSaveFile(
        QCoreApplication::translate("SkinSets", "导出方案"), name + QStringLiteral(".qmset"),
        QCoreApplication::translate("SkinSets", "QuillMark 方案 (*.qmset)"));
    // An empty path means the dialog was cancelled, so nothing is reported.
    if (path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // export leaves an older file of that name intact.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(SkinSetFormat::toJson(*set)) < 0 || !out.commit())
        return tell(SetTexts::WriteFailed().arg(path), true);
    tell(QCoreApplication::translate("SkinSets", "已导出方案「%1」。").arg(name));
}

QString SkinSetFlow::code(const QString& name)
{
    SkinSetTable table(m_runDir);
    const std::optional<SkinSet> set = table.open() ? table.load(name) : std::nullopt;
    if (!set) {
        tell(SetTexts::NoSuchSet().arg(name), true);
        return {};
    }
    return SkinSetFormat::toCode(*set);
}

void SkinSetFlow::importFile()
{
    if (m_busy)
        return;
    const QStringList files =
        m_prompter.pickFiles(QCoreApplication::translate("SkinSets", "选择方案文件"),
                             QCoreApplication::translate("SkinSets", "QuillMark 方案 (*.qmset)"));
    if (files.isEmpty())
        return;
    // Only the first picked file is imported.
    QFile file(files.first());
    if (!file.open(QIODevice::ReadOnly))
        return tell(SetTexts::ReadFailed().arg(files.first()), true);
    // Checked before readAll(), so an oversized file is never loaded into memory.
    if (file.size() > SkinSetFormat::MaxFileBytes)
        return tell(SetTexts::BadFileTooBig(), true);
    QString error;
    // The parser supplies the message for the user through `error`.
    const std::optional<SkinSet> set = SkinSetFormat::fromJson(file.readAll(), &error);
    if (!set)
        return tell(error, true);
    importSet(*set);
}

void SkinSetFlow::importCode(const QString& code)
{
    if (m_busy || code.trimmed().isEmpty())
        return;
    QString error;
    const std::optional<SkinSet> set = SkinSetFormat::fromCode(code, &error);
    if (!set)
        return tell(error, true);
    importSet(*set);
}

void SkinSetFlow::importSet(const SkinSet& set)
{
    // With an empty folder archivesUnder() returns nothing, so only the mounted archives are
    // searched, as the dialog's title says of cancelling.
    const QString folder = m_prompter.pickFolder(QCoreApplication::translate(
        "SkinSets", "选择存放皮肤压缩包的文件夹（取消则只在已挂载的皮肤中查找）"));
    // Copied on this thread, because locate() runs on the worker and must not touch the store.
    const QList<MountRecord> rows = m_store.rows();
    auto found = std::make_shared<SetImport::Located>();
    const QString runDir = m_runDir;
    runLong(
        [this, set, rows, folder, found, runDir] {
            *found = SetImport::locate(
                set, rows, folder, ArchiveHashes(runDir),
                [this](int done, int total, const QString& file) { emit progress(done, total, file); },
                &m_stop);
        },
        [this, set, found] {
            // Leaving here means a stopped import mounts nothing and saves nothing.
            if (found->stopped)
                return;
            // Passed on unopened: apply() opens it after the mounts.
            SkinSetTable table(m_runDir);
            const SetImport::Result r = SetImport::apply(m_store, table, set, *found);
            QStringList lines;
            // An empty savedAs means the set was not saved, although archives may have been
            // mounted; the lines below then tell the rest.
            if (!r.savedAs.isEmpty())
                lines << SetTexts::Imported()
                             .arg(r.savedAs)
                             .arg(r.alreadyMounted.size())
                             .arg(r.mounted.size())
                             .arg(r.missing.size());
            if (!r.refused.isEmpty())
                lines << SetTexts::RefusedLead().arg(r.refused.join(QStringLiteral("、")));
            if (!r.error.isEmpty())
                lines << r.error;
            if (!r.missing.isEmpty())
                lines << missingText(r.missing);
            // Sent even if the save failed, so listeners must read the sets again rather than
            // expect a new one.
            emit setsChanged();
            // Refused archives need no check of their own here, as apply() also lists them as
            // missing.
            tell(lines.join(QStringLiteral("\r\n")), !r.missing.isEmpty() || !r.error.isEmpty());
        });
}

} // namespace quillmark
