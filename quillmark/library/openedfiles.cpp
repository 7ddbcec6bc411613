/*
 * Queues files named on a command line until their receiver takes them, packs apart from the rest.
 * add() fills the two lists, each take call empties one, and m_known keeps the taken paths blocked
 * until finished() is called.
 */
#include "quillmark/library/openedfiles.h"

#include <QFileInfo>

namespace quillmark {

bool OpenedFiles::isPack(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("map") || suffix == QLatin1String("sou");
}

void OpenedFiles::add(const QStringList& arguments)
{
    bool added = false;
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        const QFileInfo info(argument);
        if (!info.isFile())
            continue;
        // One file by any of its names (relative, through a link) is one file.
        const QString key = info.canonicalFilePath();
        if (m_known.contains(key))
            continue;
        // The suffix of a link's target decides the queue: a link a.zip to b.map waits as a pack,
        // under the link's own path.
        m_known.insert(key);
        (isPack(key) ? m_packs : m_archives) << info.absoluteFilePath();
        added = true;
    }
    if (added)
        emit waiting();
}

QStringList OpenedFiles::takeArchives()
{
    return std::exchange(m_archives, {});
}

QStringList OpenedFiles::takePacks()
{
    return std::exchange(m_packs, {});
}

void OpenedFiles::finished()
{
    // Files added while the batch ran still wait in the queues, so their keys are put back;
    // without that, the same file could be queued twice.
    m_known.clear();
    for (const QString& path : m_archives + m_packs)
        m_known.insert(QFileInfo(path).canonicalFilePath());
}

} // namespace quillmark
