/*
 * Turns CRLF text into rows and answers queries with copies of them. load() adds to the rows
 * already held, so a fresh table needs clear() first.
 */
#include "tidemere/rotationlist.h"

#include "common/text/gbk.h"

using namespace qmk;

namespace tidemere {

QList<RotationEntry> RotationList::parse(const QString& text)
{
    QList<RotationEntry> rows;
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // A final separator ends the last line; it does not open another one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : std::as_const(lines)) {
        RotationEntry entry;
        if (!line.isEmpty()) {
            const QStringList fields = line.split(QLatin1Char('|'));
            entry.hero = fields.value(0);
            // Field 0 is the hero, so slot fields start at 1. value() gives an empty string past
            // the end: "Abc|3|7" fills skins[0] and skins[1] only.
            for (int k = 0; k < 5; ++k)
                entry.skins[k] = fields.value(k + 1);
        }
        // Blank lines are appended too, which keeps row(i) equal to line i of the text.
        rows.append(entry);
    }
    return rows;
}

void RotationList::load(const QString& path)
{
    m_rows.append(parse(Gbk::readFile(path)));
}

RotationEntry RotationList::lookup(const QString& hero) const
{
    for (const RotationEntry& entry : m_rows)
        if (entry.hero.compare(hero, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

RotationEntry RotationList::row(int i) const
{
    if (i < 1 || i > m_rows.size())
        return {};
    return m_rows.at(i - 1);
}

} // namespace tidemere
