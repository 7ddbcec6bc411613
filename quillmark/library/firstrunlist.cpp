/*
 * Builds the text of the first run's list from the stock entries and the surviving extra lines, or
 * returns nothing when a record is enabled.
 */
#include "quillmark/library/firstrunlist.h"

#include "common/gamefolder/gamefolder.h"

#include <QSet>
#include <QStringList>

using namespace qmk;

namespace quillmark {

std::optional<QString> firstRunListText(const QString& listText, const QList<MountRecord>& rows,
                                        const std::function<bool(const QString&)>& archiveExists)
{
    for (const MountRecord& r : rows)
        if (r.status == MountRecord::StatusEnabled)
            return std::nullopt;
    const QString stockText = QString::fromLatin1(GameFolder::StockClientZips());
    const QStringList stock = stockText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QString out = stockText;
    // Starting with the stock names lets one lookup drop both stock lines and repeats: with stock
    // A, a list of A, B, B adds B once.
    QSet<QString> seen(stock.begin(), stock.end());
    for (const QString& line : listText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (seen.contains(line) || !archiveExists(line))
            continue;
        seen.insert(line);
        out += line + QStringLiteral("\r\n");
    }
    return out;
}

} // namespace quillmark
