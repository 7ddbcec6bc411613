/*
 * Picks the usable local files out of a drag and sorts paths by suffix.
 */
#include "quillmark/kit/droppedfiles.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace quillmark {

QStringList droppedFiles(const QMimeData* data)
{
    QStringList paths;
    // Null data or a drag without URLs gives an empty list.
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            paths << url.toLocalFile();
    return paths;
}

DroppedKinds sortDropped(const QStringList& paths)
{
    DroppedKinds kinds;
    for (const QString& path : paths) {
        // Only the part after the last dot counts: "a.map.ZIP" is a skin, and a name without a dot
        // goes to others.
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("zip"))
            kinds.skins << path;
        else if (suffix == QLatin1String("map") || suffix == QLatin1String("sou"))
            kinds.packs << path;
        else
            kinds.others << path;
    }
    return kinds;
}

} // namespace quillmark
