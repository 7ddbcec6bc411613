/*
 * Splits a notice into number, title and body, and uses the stored number to decide whether it was
 * shown before. A caller parses first, asks isNewFor() and then calls markShown(), after which the
 * same number is no longer new.
 */
#include "companions/core/noticedocument.h"

#include "common/settings/configsettings.h"
#include "common/settings/settingsfile.h"
#include "common/text/gbk.h"

using namespace qmk;

namespace companions {

std::optional<NoticeDocument> NoticeDocument::parse(const QByteArray& bytes)
{
    QString text = Gbk::decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const qsizetype firstEnd = text.indexOf(u'\n');
    NoticeDocument doc;
    // A text of one line has no line end, so all of it is the number; title and body then stay
    // empty.
    doc.number = text.left(firstEnd < 0 ? text.size() : firstEnd).trimmed();
    if (doc.number.isEmpty())
        return std::nullopt;
    if (firstEnd >= 0) {
        const QString rest = text.mid(firstEnd + 1);
        const qsizetype titleEnd = rest.indexOf(u'\n');
        doc.title = rest.left(titleEnd < 0 ? rest.size() : titleEnd).trimmed();
        doc.body = titleEnd < 0 ? QString() : rest.mid(titleEnd + 1).trimmed();
    }
    return doc;
}

bool NoticeDocument::isNewFor(const QString& runDir) const
{
    // The numbers are compared as text for equality, not by size: with "12" stored, "11" counts as
    // new.
    return ConfigSettings::NoticeNumber.read(SettingsFile::inRunDir(runDir)) != number;
}

void NoticeDocument::markShown(const QString& runDir) const
{
    ConfigSettings::NoticeNumber.write(SettingsFile::inRunDir(runDir), number);
}

} // namespace companions
