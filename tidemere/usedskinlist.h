#pragma once

#include "tidemere/usedskinrecord.h"

#include <QList>
#include <QString>

namespace tidemere {

// The used-skin records of RunDir/tidemere.ini, in file order.
//
// File format: one line per record, hero "|" skin "|" slot, each line ended by CRLF (the last
// one too), GBK, no header and no blank lines; an empty set is an empty file. Reading splits at
// CRLF (a final separator adds no line) and at "|"; missing fields are empty, further ones are
// ignored. The file is always written whole and replaced atomically.
class UsedSkinList final
{
public:
    static QList<UsedSkinRecord> parse(const QString& text);
    static QString format(const QList<UsedSkinRecord>& records);

    // Builds the list afresh from the file; a missing file gives an empty list.
    void load(const QString& path);
    // Writes every row back. False when the file could not be replaced.
    bool save(const QString& path) const;

    const QList<UsedSkinRecord>& rows() const { return m_rows; }
    int size() const { return m_rows.size(); }
    // The first row whose hero equals `hero` ignoring letter case, or -1.
    int indexOfHero(const QString& hero) const;
    // Sets the hero's row to (hero, skin, slot), appending a row when the hero has none.
    void put(const QString& hero, const QString& skin, const QString& slot);
    void removeAt(int row) { m_rows.removeAt(row); }

    // The slot whose "使用中" marker the hero shows: 1 to 5 when its recorded slot is exactly
    // one of "1".."5", else 0 (no record, empty or any other text).
    int markerSlot(const QString& hero) const;

private:
    QList<UsedSkinRecord> m_rows;
};

} // namespace tidemere
