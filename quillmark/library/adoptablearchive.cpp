#include "quillmark/library/adoptablearchive.h"

#include "common/gamefolder/gamefolder.h"

#include <QStringList>

namespace quillmark {

namespace {
// The names other parts own. They are repeated here because the store sits below the map pack
// (quillmark/maintenance) and knows nothing of the weekly assistant; the table test checks them
// against their owners' constants.
const QString ListName = QStringLiteral("ClientZips.txt");
const QString MapArchive = QStringLiteral("QMMap.zip");
const QString WeeklySuffix = QStringLiteral("_Vesk.zip");

bool isStock(const QString& name)
{
    static const QStringList stock = QString::fromLatin1(qmk::GameFolder::StockClientZips())
                                         .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return stock.contains(name, Qt::CaseInsensitive);
}
} // namespace

bool isAdoptableArchive(const QString& line)
{
    if (line.trimmed().isEmpty())
        return false;
    if (line.contains(QLatin1Char('/')) || line.contains(QLatin1Char('\\')) ||
        line.contains(QLatin1Char(':')) || line.contains(QLatin1String("..")))
        return false;
    if (line.compare(ListName, Qt::CaseInsensitive) == 0 ||
        line.compare(MapArchive, Qt::CaseInsensitive) == 0)
        return false;
    if (line.endsWith(WeeklySuffix, Qt::CaseInsensitive))
        return false;
    return !isStock(line);
}

} // namespace quillmark
