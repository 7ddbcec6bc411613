#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <zip.h>

// Writes small ZIP archives for the pack tests with minizip's writer. An entry whose name ends
// in "/" is a folder; `symlink` marks an entry as a Unix symbolic link to its data.
struct ZipFixtureEntry
{
    QByteArray name;
    QByteArray data;
    bool symlink = false;
};

inline bool WriteZip(const QString& path, const QList<ZipFixtureEntry>& entries)
{
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    bool ok = true;
    for (const ZipFixtureEntry& e : entries) {
        zip_fileinfo info{};
        if (e.symlink)
            info.external_fa = (0120777u << 16);
        const uLong madeBy = e.symlink ? (3u << 8) | 20u : 20u;
        ok = ok && zipOpenNewFileInZip4_64(zf, e.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                           Z_DEFLATED, Z_BEST_SPEED, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                           Z_DEFAULT_STRATEGY, nullptr, 0, madeBy, 0, 0) == ZIP_OK;
        if (ok && !e.data.isEmpty())
            ok = zipWriteInFileInZip(zf, e.data.constData(), unsigned(e.data.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zf) == ZIP_OK;
    }
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}
