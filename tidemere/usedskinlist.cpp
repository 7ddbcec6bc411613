/*
 * Holds the records in memory and converts them to and from text; changes reach the disk only
 * through save(). put() keeps one row per hero, but parse() keeps duplicates, of which the first
 * one counts.
 */
#include "tidemere/usedskinlist.h"

#include "common/text/gbk.h"

#include <QFile>

using namespace qmk;

namespace tidemere {

QList<UsedSkinRecord> UsedSkinList::parse(const QString& text)
{
    QList<UsedSkinRecord> rows;
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Splitting empty text gives one empty string; dropping it makes an empty file give no rows.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : std::as_const(lines)) {
        const QStringList fields = line.split(QLatin1Char('|'));
        rows.append({fields.value(0), fields.value(1), fields.value(2)});
    }
    return rows;
}

QString UsedSkinList::format(const QList<UsedSkinRecord>& records)
{
    QString text;
    // Nothing is escaped, so fields must not contain "|" or CRLF. Hero "Abc", skin "3", slot "2"
    // become "Abc|3|2" plus CRLF, which parse() reads back unchanged.
    for (const UsedSkinRecord& r : records)
        text += r.hero + QLatin1Char('|') + r.skin + QLatin1Char('|') + r.slot + QStringLiteral("\r\n");
    return text;
}

void UsedSkinList::load(const QString& path)
{
    m_rows = QFile::exists(path) ? parse(Gbk::readFile(path)) : QList<UsedSkinRecord>{};
}

bool UsedSkinList::save(const QString& path) const
{
    return Gbk::writeFileAtomic(path, format(m_rows));
}

int UsedSkinList::indexOfHero(const QString& hero) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).hero.compare(hero, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void UsedSkinList::put(const QString& hero, const QString& skin, const QString& slot)
{
    // An existing row is replaced in place: it keeps its position but takes the new spelling of
    // the hero.
    const int i = indexOfHero(hero);
    if (i < 0)
        m_rows.append({hero, skin, slot});
    else
        m_rows[i] = {hero, skin, slot};
}

int UsedSkinList::markerSlot(const QString& hero) const
{
    const int i = indexOfHero(hero);
    if (i < 0)
        return 0;
    const QString& slot = m_rows.at(i).slot;
    // The size test guards at(0) against an empty slot and also refuses "12".
    if (slot.size() == 1 && slot.at(0) >= QLatin1Char('1') && slot.at(0) <= QLatin1Char('5'))
        return slot.at(0).digitValue();
    return 0;
}

} // namespace tidemere
