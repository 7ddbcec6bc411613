#pragma once

#include "tidemere/rotationentry.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tidemere {

// The rotation table: the rows of RunDir/tidemere.txt in file order.
//
// Lines are separated by CRLF (a final CRLF adds no line, two in a row give a row without
// fields), fields by "|": hero, then the skin fields of slots 1 to 5; further fields are ignored.
class RotationList final
{
public:
    static QList<RotationEntry> parse(const QString& text);

    // Reads the file (GBK) and appends its rows. A missing file appends nothing.
    void load(const QString& path);
    void clear() { m_rows.clear(); }

    const QList<RotationEntry>& rows() const { return m_rows; }
    // The first row whose hero equals `hero` ignoring letter case; empty fields when none does.
    RotationEntry lookup(const QString& hero) const;
    // Row i counted from 1; an empty entry when there is no such row.
    RotationEntry row(int i) const;

    // How many rows get a hero icon.
    static constexpr int IconCount = 10;

private:
    QList<RotationEntry> m_rows;
};

} // namespace tidemere
