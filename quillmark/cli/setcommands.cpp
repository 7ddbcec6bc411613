/*
 * Carries out the skin set commands and returns a QmkCli exit status. run() matches the command
 * word together with its exact argument count and calls one method for it. Most methods open their
 * own SkinSetTable on the run folder, so no table state is kept between calls; the mounted skins
 * come from the shared m_store. Capture, switching and import are left to the library's set
 * classes, while the methods here check the input and print the result. Problems go to m_err,
 * directly or through fail().
 */
#include "quillmark/cli/setcommands.h"

#include "quillmark/cli/qmkcli.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/sets/archivehashes.h"
#include "quillmark/library/sets/setimport.h"
#include "quillmark/library/sets/setswitch.h"
#include "quillmark/library/sets/settexts.h"
#include "quillmark/library/sets/skinsetcapture.h"
#include "quillmark/library/sets/skinsetformat.h"
#include "quillmark/library/sets/skinsettable.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace quillmark {

// The streams and the store are held by reference and must outlive this object; the run folder and
// the callback are its own.
SetCommands::SetCommands(QTextStream& out, QTextStream& err, MountedSkins& store, QString runDir, bool json,
                         std::function<bool()> requireEngine)
    : m_out(out), m_err(err), m_store(store), m_runDir(std::move(runDir)), m_json(json),
      m_requireEngine(std::move(requireEngine))
{
}

QString SetCommands::usage()
{
    return QStringLiteral("  set list|save 名称|switch 名称|rename 旧名 新名|delete 名称\n"
                          "  set export 名称 文件|import 文件或分享码 [目录]|code 名称   皮肤方案\n");
}

// Returns Partial, so a caller can write `return fail(...)`, or ignore the value when there is
// more to report.
int SetCommands::fail(const QString& text)
{
    m_err << "qmk: " << text << Qt::endl;
    return QmkCli::Partial;
}

// args.value(0) gives an empty word for an empty list, which matches no branch and ends in Usage.
// So does a known word with the wrong number of arguments: "rename a" has n = 2 where 3 is needed.
// For switch and import the engine is asked for only once the count fits, and a refusal gives
// Partial.
int SetCommands::run(const QStringList& args)
{
    const QString command = args.value(0);
    const int n = int(args.size());
    if (command == QLatin1String("list") && n == 1)
        return list();
    if (command == QLatin1String("save") && n == 2)
        return save(args[1]);
    if (command == QLatin1String("switch") && n == 2)
        return m_requireEngine() ? switchTo(args[1]) : int(QmkCli::Partial);
    if (command == QLatin1String("rename") && n == 3)
        return rename(args[1], args[2]);
    if (command == QLatin1String("delete") && n == 2)
        return remove(args[1]);
    if (command == QLatin1String("export") && n == 3)
        return exportFile(args[1], args[2]);
    if (command == QLatin1String("import") && (n == 2 || n == 3))
        return m_requireEngine() ? importSet(args[1], args.value(2)) : int(QmkCli::Partial);
    if (command == QLatin1String("code") && n == 2)
        return code(args[1]);
    return QmkCli::Usage;
}

// Fetches a set by name and reports its own failure, so callers just return Partial. `set` is
// written only on success.
bool SetCommands::load(const QString& name, SkinSet& set)
{
    SkinSetTable table(m_runDir);
    if (!table.open()) {
        fail(table.error());
        return false;
    }
    const std::optional<SkinSet> found = table.load(name);
    if (!found) {
        fail(SetTexts::NoSuchSet().arg(name));
        return false;
    }
    set = *found;
    return true;
}

// Prints all the missing skins as one line, or nothing for an empty list. It doesn't affect the
// exit status; the callers test the same list themselves.
void SetCommands::printMissing(const QList<SkinSetEntry>& missing)
{
    if (missing.isEmpty())
        return;
    QStringList named;
    for (const SkinSetEntry& e : missing)
        named << SetTexts::MissingSkin().arg(e.fileName, e.heroName);
    m_err << "qmk: " << SetTexts::MissingLead().arg(named.join(QStringLiteral("、"))) << Qt::endl;
}

int SetCommands::list()
{
    SkinSetTable table(m_runDir);
    // A table that won't open is an error only when skins are mounted. With an empty store the
    // command succeeds and prints nothing, not even an empty JSON array.
    if (!table.open())
        return m_store.count() == 0 ? int(QmkCli::Success) : fail(table.error());
    QJsonArray sets;
    for (const QString& name : table.names()) {
        // A set that can't be loaded is still listed by name, with no skins, so one such entry
        // doesn't hide the others.
        const SkinSet set = table.load(name).value_or(SkinSet{});
        if (!m_json) {
            m_out << name << '\t' << set.skins.size() << Qt::endl;
            continue;
        }
        QJsonArray skins;
        for (const SkinSetEntry& e : set.skins)
            skins.append(
                QJsonObject{{QStringLiteral("file"), e.fileName}, {QStringLiteral("hero"), e.heroName}});
        sets.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("skins"), skins}});
    }
    if (m_json)
        m_out << QJsonDocument(sets).toJson(QJsonDocument::Indented);
    return QmkCli::Success;
}

// Records the current state of the store under a name. The archives are hashed first because
// build() puts the digests into the set.
int SetCommands::save(const QString& name)
{
    SkinSetTable table(m_runDir);
    if (!table.open())
        return fail(table.error());
    // Trimming serves only this test: a name of blanks is refused, but " a " is saved with its
    // blanks. The limit counts UTF-16 units, so 200 passes and 201 doesn't. rename applies the
    // same rule to the new name.
    if (name.trimmed().isEmpty() || name.size() > 200)
        return fail(SetTexts::BadSetName());
    const QHash<QString, QByteArray> digests =
        ArchiveHashes(m_runDir).hash(SkinSetCapture::archivesToHash(m_store.rows()));
    const SkinSet set = SkinSetCapture::build(name, m_store.rows(), digests);
    if (!table.save(set))
        return fail(table.error());
    m_out << SetTexts::Saved().arg(name).arg(set.skins.size()) << Qt::endl;
    return QmkCli::Success;
}

// A switch can succeed in part, so the success line and each kind of problem are reported
// independently of one another. The exit status is Success only if nothing was refused, nothing
// was missing and no error was set.
int SetCommands::switchTo(const QString& name)
{
    SkinSet set;
    if (!load(name, set))
        return QmkCli::Partial;
    const SetSwitch::Result r = SetSwitch(m_store, set).run();
    // Action 0 without an error means nothing had to change; action 0 with an error prints no
    // result line, only the error further down.
    if (r.action == 0 && r.error.isEmpty())
        m_out << SetTexts::AlreadyActive().arg(name) << Qt::endl;
    else if (r.action != 0)
        m_out << SetTexts::Switched().arg(name).arg(r.enabled.size()).arg(r.disabled.size()) << Qt::endl;
    if (!r.refused.isEmpty())
        fail(SetTexts::RefusedLead().arg(r.refused.join(QStringLiteral("、"))));
    if (!r.error.isEmpty())
        fail(r.error);
    printMissing(r.missing);
    return r.refused.isEmpty() && r.missing.isEmpty() && r.error.isEmpty() ? QmkCli::Success
                                                                           : QmkCli::Partial;
}

int SetCommands::rename(const QString& from, const QString& to)
{
    SkinSetTable table(m_runDir);
    if (!table.open())
        return fail(table.error());
    if (to.trimmed().isEmpty() || to.size() > 200)
        return fail(SetTexts::BadSetName());
    // Both names are checked before the table is changed, so each failure gets its own message.
    // Renaming a set to its present name skips the second check, which would otherwise find the
    // set itself.
    if (!table.load(from))
        return fail(SetTexts::NoSuchSet().arg(from));
    if (from != to && table.load(to))
        return fail(SetTexts::SetExists().arg(to));
    return table.rename(from, to) ? int(QmkCli::Success) : fail(table.error());
}

int SetCommands::remove(const QString& name)
{
    SkinSetTable table(m_runDir);
    if (!table.open())
        return fail(table.error());
    return table.remove(name) ? int(QmkCli::Success) : fail(SetTexts::NoSuchSet().arg(name));
}

int SetCommands::exportFile(const QString& name, const QString& file)
{
    SkinSet set;
    if (!load(name, set))
        return QmkCli::Partial;
    // QSaveFile writes to a temporary file and puts it in place on commit(). If a step fails, the
    // early return discards the temporary, and a file already at that path keeps its content.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(SkinSetFormat::toJson(set)) < 0 || !out.commit())
        return fail(SetTexts::WriteFailed().arg(file));
    return QmkCli::Success;
}

int SetCommands::code(const QString& name)
{
    SkinSet set;
    if (!load(name, set))
        return QmkCli::Partial;
    m_out << SkinSetFormat::toCode(set) << Qt::endl;
    return QmkCli::Success;
}

// Reads a set from a file or a share code, finds its archives among the mounted rows or in
// `folder`, then applies it. `folder` is empty when the command gave none.
int SetCommands::importSet(const QString& source, const QString& folder)
{
    QString error;
    std::optional<SkinSet> set;
    // An existing file wins over a code, so a file whose name happens to look like a code is still
    // read as a file. Text that is neither ends in the read error.
    if (!QFileInfo(source).isFile() && SkinSetFormat::looksLikeCode(source)) {
        set = SkinSetFormat::fromCode(source, &error);
    } else {
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly))
            return fail(SetTexts::ReadFailed().arg(source));
        // The size is tested before readAll(), so an oversized file is never taken into memory.
        // That path leaves `error` empty, which is how the next test knows to give the too-big
        // message.
        set = file.size() > SkinSetFormat::MaxFileBytes ? std::nullopt
                                                        : SkinSetFormat::fromJson(file.readAll(), &error);
        if (!set && error.isEmpty())
            error = SetTexts::BadFileTooBig();
    }
    // Past this point `set` holds a value, which the dereferences below rely on.
    if (!set)
        return fail(error);
    SkinSetTable table(m_runDir);
    const SetImport::Located found = SetImport::locate(*set, m_store.rows(), folder, ArchiveHashes(m_runDir));
    const SetImport::Result r = SetImport::apply(m_store, table, *set, found);
    if (!r.savedAs.isEmpty())
        m_out << SetTexts::Imported()
                     .arg(r.savedAs)
                     .arg(r.alreadyMounted.size())
                     .arg(r.mounted.size())
                     .arg(r.missing.size())
              << Qt::endl;
    if (!r.refused.isEmpty())
        fail(SetTexts::RefusedLead().arg(r.refused.join(QStringLiteral("、"))));
    if (!r.error.isEmpty())
        fail(r.error);
    printMissing(r.missing);
    // An empty savedAs means the set was not stored, and this gives Partial even if no error text
    // came with it.
    return r.missing.isEmpty() && r.error.isEmpty() && !r.savedAs.isEmpty() ? QmkCli::Success
                                                                            : QmkCli::Partial;
}

} // namespace quillmark
