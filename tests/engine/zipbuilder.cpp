/*
 * Collects entries in memory and writes them in the order they were added; writing leaves them in
 * place, so one builder can write several archives.
 */
#include "tests/engine/zipbuilder.h"

#include "tests/support/zipcreate.h"

#include <minizip/zip.h>

ZipBuilder& ZipBuilder::add(const QByteArray& name, const QByteArray& data, bool stored)
{
    m_entries.append({name, data, stored});
    return *this;
}

bool ZipBuilder::write(const QString& path) const
{
    zipFile zip = createZipFile(path);
    if (!zip)
        return false;
    bool ok = true;
    for (const Entry& entry : m_entries) {
        zip_fileinfo info{};
        ok = ok &&
             zipOpenNewFileInZip64(zip, entry.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                   entry.stored ? 0 : Z_DEFLATED, entry.stored ? 0 : Z_DEFAULT_COMPRESSION,
                                   0) == ZIP_OK &&
             zipWriteInFileInZip(zip, entry.data.constData(), static_cast<unsigned>(entry.data.size())) ==
                 ZIP_OK &&
             zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose stands before ok so that the archive is closed even after an entry failed; the
    // other way round, && would skip the close.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}
