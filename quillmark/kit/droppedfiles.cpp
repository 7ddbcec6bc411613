#include "quillmark/kit/droppedfiles.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace quillmark {

QStringList droppedFiles(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            paths << url.toLocalFile();
    return paths;
}

} // namespace quillmark
