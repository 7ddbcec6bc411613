/*
 * Opens the archive through minizip, passing the path in Qt's encoding for local file names.
 */
#include "tests/support/zipcreate.h"

#include <QFile>

zipFile createZipFile(const QString& path)
{
    return zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
}
