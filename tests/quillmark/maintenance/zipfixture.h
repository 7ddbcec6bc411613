#pragma once

#include "tests/support/zipcreate.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>
#include <zip.h>
#include <zlib.h>

// Writes small ZIP archives for the pack tests with minizip's writer. An entry whose name ends
// in "/" is a folder; `symlink` marks an entry as a Unix symbolic link to its data. The hostile
// shapes: `password` encrypts the entry for real, `declaredSize` (when not negative) writes the
// deflated data as it is but declares that many uncompressed bytes, so the entry ends early.
struct ZipFixtureEntry
{
    QByteArray name;
    QByteArray data;
    bool symlink = false;
    QByteArray password = {};
    qint64 declaredSize = -1;
};

// Raw deflate of `data`, as a ZIP entry holds it.
inline QByteArray RawDeflate(const QByteArray& data)
{
    z_stream s{};
    deflateInit2(&s, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&s, uLong(data.size()))), '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    s.avail_in = uInt(data.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    out.resize(qsizetype(s.total_out));
    deflateEnd(&s);
    return out;
}

inline bool WriteZip(const QString& path, const QList<ZipFixtureEntry>& entries)
{
    zipFile zf = createZipFile(path);
    if (!zf)
        return false;
    bool ok = true;
    for (const ZipFixtureEntry& e : entries) {
        zip_fileinfo info{};
        if (e.symlink)
            info.external_fa = (0120777u << 16);
        const uLong madeBy = e.symlink ? (3u << 8) | 20u : 20u;
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(e.data.constData()), uInt(e.data.size()));
        const bool raw = e.declaredSize >= 0;
        ok = ok && zipOpenNewFileInZip4_64(
                       zf, e.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                       Z_BEST_SPEED, raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                       e.password.isEmpty() ? nullptr : e.password.constData(), crc, madeBy, 0, 0) == ZIP_OK;
        const QByteArray bytes = raw ? RawDeflate(e.data) : e.data;
        if (ok && !bytes.isEmpty())
            ok = zipWriteInFileInZip(zf, bytes.constData(), unsigned(bytes.size())) == ZIP_OK;
        ok = ok && (raw ? zipCloseFileInZipRaw64(zf, ZPOS64_T(e.declaredSize), crc)
                        : zipCloseFileInZip(zf)) == ZIP_OK;
    }
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

// Sets the "encrypted" bit of every entry, in the local headers and in the directory, without
// encrypting anything: an archive that only claims to be encrypted.
inline QByteArray WithEncryptedFlag(QByteArray zip)
{
    for (const auto& [signature, flagOffset] :
         {std::pair{QByteArrayLiteral("PK\x03\x04"), 6}, std::pair{QByteArrayLiteral("PK\x01\x02"), 8}})
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 4))
            zip[at + flagOffset] = char(zip[at + flagOffset] | 0x01);
    return zip;
}
