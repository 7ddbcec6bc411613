/*
 * Reads and replaces whole files on top of the platform's encode() and decode(), with text and raw
 * writes sharing one route through a temporary file.
 */
#include "common/text/gbk.h"

#include <QFile>
#include <QSaveFile>

namespace qmk {

namespace Gbk {
QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decode(file.readAll());
}

bool writeBytesAtomic(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write, as on a full disk, drops the temporary file and leaves the old one whole;
    // only commit() puts the new one in its place.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool writeFileAtomic(const QString& path, const QString& text)
{
    return writeBytesAtomic(path, encode(text));
}
} // namespace Gbk

} // namespace qmk
