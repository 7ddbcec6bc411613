/*
 * Walks an archive's directory with minizip, reading each entry's record but unpacking no data, so
 * damaged contents are not noticed.
 */
#include "tidemere/zipcheck.h"

#include <QFile>

#include <unzip.h>

namespace tidemere {

namespace ZipCheck {
bool isReadableZip(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    unzFile zip = unzOpen64(native.constData());
    if (!zip)
        return false;
    bool ok = unzGoToFirstFile(zip) == UNZ_OK;
    while (ok) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            ok = false;
            break;
        }
        const int next = unzGoToNextFile(zip);
        // Reaching the end after a good entry leaves ok true; any other error code ends the loop
        // with false.
        if (next == UNZ_END_OF_LIST_OF_FILE)
            break;
        ok = next == UNZ_OK;
    }
    unzClose(zip);
    return ok;
}
} // namespace ZipCheck

} // namespace tidemere
