/*
 * Tests ZIP archives and unpacks them with minizip. Both entry points open the archive, let
 * readDirectory() collect all entries, and then go back to each one by its saved position. Check()
 * writes nothing and only tests that each entry opens and that its data lies within the file.
 * Extract() refuses bad names and links, then asks `approve`, all before the first write. After
 * that, a failure ends the run and leaves what was already written in place, so cleaning up is the
 * caller's task.
 */
#include "quillmark/maintenance/zipextractor.h"

#include "common/text/gbk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <unzip.h>
#include <vector>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(ZipExtractor)
};
} // namespace

using namespace qmk;

namespace quillmark {

namespace ZipExtractor {
namespace {
constexpr int BufferSize = 1 << 20;
constexpr unsigned long UnixHost = 3;
// In archives made on Unix, the upper 16 bits of the external attributes hold the file mode, whose
// type bits this mask selects. A mode of 0120777 gives 0120000, a symbolic link.
constexpr unsigned long FileTypeMask = 0170000;
constexpr unsigned long SymlinkType = 0120000;

struct Entry
{
    QString name; // '/' separated
    bool folder = false;
    quint64 size = 0; // declared, uncompressed
    quint64 compressedSize = 0;
    // Where the entry sits in the archive. Returning by position rather than by name gives two
    // entries of the same name their own data.
    unz64_file_pos pos{};
};

// Closes the archive on every early return of Check() and Extract().
struct UnzCloser
{
    void operator()(void* f) const
    {
        if (f)
            unzClose(f);
    }
};

// Adds the archive's file name, so `what` must not contain it. unreadable() does the same for
// Check(), and entryText() builds a `what` that names one entry.
QString failure(const QString& zipPath, const QString& what)
{
    return Tx::tr("无法解压「") + QFileInfo(zipPath).fileName() + Tx::tr("」：") + what;
}

QString unreadable(const QString& zipPath, const QString& what)
{
    return Tx::tr("无法读取「") + QFileInfo(zipPath).fileName() + Tx::tr("」：") + what;
}

QString NotAZip()
{
    return Tx::tr("文件不存在或不是有效的ZIP压缩包。");
}
QString BrokenDirectory()
{
    return Tx::tr("压缩包目录已损坏。");
}
QString NoEntries()
{
    return Tx::tr("压缩包中没有任何文件。");
}
QString Encrypted()
{
    return Tx::tr("压缩包已加密，不支持加密的包，请使用未加密的版本。");
}

// Bit 0: the entry is encrypted; bit 6: strong encryption.
constexpr unsigned long EncryptedFlags = 0x1 | 0x40;
// Bit 11 marks UTF-8 names; packs made on Chinese Windows use the ANSI code page.
constexpr unsigned long Utf8NameFlag = 0x800;

using Zip = std::unique_ptr<void, UnzCloser>;

// Empty when the file cannot be opened or has no ZIP directory; both callers report that as
// NotAZip().
Zip open(const QString& zipPath)
{
    return Zip(unzOpen64(QFile::encodeName(zipPath).constData()));
}

// Walks the whole directory. `check(entry, info)` may refuse an entry with a text. On failure
// `error` holds the reason (without the archive's name) and nothing is returned.
template <typename Check>
std::optional<std::vector<Entry>> readDirectory(void* zip, QString* error, Check check)
{
    std::vector<Entry> entries;
    int rc = unzGoToFirstFile(zip);
    for (; rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        char nameBuf[4096];
        if (unzGetCurrentFileInfo64(zip, &info, nameBuf, sizeof nameBuf, nullptr, 0, nullptr, 0) != UNZ_OK) {
            *error = BrokenDirectory();
            return std::nullopt;
        }
        // minizip writes no terminator when a name fills the whole buffer, so the length search
        // has to stop at the buffer's end.
        const QByteArray rawName(nameBuf, qstrnlen(nameBuf, sizeof nameBuf));
        Entry e;
        e.name = (info.flag & Utf8NameFlag) ? QString::fromUtf8(rawName) : Gbk::decode(rawName);
        if (info.flag & EncryptedFlags) {
            *error = Encrypted();
            return std::nullopt;
        }
        // At this point the entry holds only its decoded name, still with any backslashes; the
        // folder flag and sizes are filled in below. A check that needs more has to read `info`.
        if (const QString refused = check(e, info); !refused.isEmpty()) {
            *error = refused;
            return std::nullopt;
        }
        e.name.replace(u'\\', u'/');
        // A trailing slash is what marks a folder, so this must follow the replacement: "a\b\"
        // becomes "a/b/" and counts as one.
        e.folder = e.name.endsWith(u'/');
        e.size = info.uncompressed_size;
        e.compressedSize = info.compressed_size;
        unzGetFilePos64(zip, &e.pos);
        entries.push_back(std::move(e));
    }
    // Anything but the regular end means the directory broke off part-way.
    if (rc != UNZ_END_OF_LIST_OF_FILE) {
        *error = BrokenDirectory();
        return std::nullopt;
    }
    if (entries.empty()) {
        *error = NoEntries();
        return std::nullopt;
    }
    return entries;
}

QString entryText(const QString& name, const QString& what)
{
    return Tx::tr("条目「") + name + Tx::tr("」") + what;
}
} // namespace

// Accepts only relative names that never step upwards. Backslashes count as separators, so the
// function can be given a raw archive name.
bool IsSafeEntryName(const QString& raw)
{
    QString name = raw;
    name.replace(u'\\', u'/');
    if (name.isEmpty() || name.startsWith(u'/'))
        return false;
    // Drive letters ("C:") and alternate data streams: no colon belongs in a pack's names.
    if (name.contains(u':'))
        return false;
    // Only a whole part equal to ".." is refused: "a\..\b" fails, while "a..b/c" passes. Empty
    // parts, as in "a//b", are skipped.
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts))
        if (part == QLatin1String(".."))
            return false;
    return true;
}

Result Check(const QString& zipPath)
{
    const Zip zip = open(zipPath);
    if (!zip)
        return {false, unreadable(zipPath, NotAZip())};
    QString error;
    // This check accepts every name, so an archive that passes Check() can still be refused by
    // Extract() for a path or a link.
    const auto entries =
        readDirectory(zip.get(), &error, [](const Entry&, const unz_file_info64&) { return QString(); });
    if (!entries)
        return {false, unreadable(zipPath, error)};
    const quint64 fileSize = quint64(QFileInfo(zipPath).size());
    for (const Entry& e : *entries) {
        unz64_file_pos pos = e.pos;
        if (unzGoToFilePos64(zip.get(), &pos) != UNZ_OK || unzOpenCurrentFile(zip.get()) != UNZ_OK)
            return {false, unreadable(zipPath, entryText(e.name, Tx::tr("无法读取，压缩包已损坏。")))};
        // Before anything is read, the stream position is the offset of the entry's first
        // compressed byte, which is known only once the entry is open.
        const quint64 dataStart = unzGetCurrentFileZStreamPos64(zip.get());
        unzCloseCurrentFile(zip.get());
        // The first comparison keeps the subtraction from wrapping below zero, and no sum is
        // formed that could overflow. In a file of 1000 bytes with data starting at 900, a
        // compressed size of 100 passes and 101 is refused.
        if (dataStart > fileSize || e.compressedSize > fileSize - dataStart)
            return {false, unreadable(zipPath, entryText(e.name, Tx::tr("不完整，压缩包已损坏。")))};
    }
    return {true, {}};
}

Result Extract(const QString& zipPath, const QString& targetDir, const Progress& progress,
               const Approve& approve)
{
    const Zip zip = open(zipPath);
    if (!zip)
        return {false, failure(zipPath, NotAZip())};

    // First pass: read and check every name before anything is written.
    QString error;
    const auto entries = readDirectory(zip.get(), &error, [](const Entry& e, const unz_file_info64& info) {
        if (!IsSafeEntryName(e.name))
            return entryText(e.name, Tx::tr("的路径指向解压目录之外，已拒绝解压。"));
        // The high byte of `version` names the system that made the entry; only for Unix are the
        // attributes read as a file mode.
        if ((info.version >> 8) == UnixHost && ((info.external_fa >> 16) & FileTypeMask) == SymlinkType)
            return entryText(e.name, Tx::tr("是符号链接，已拒绝解压。"));
        return QString();
    });
    if (!entries)
        return {false, failure(zipPath, error)};
    // Saturating: huge declared sizes must not wrap around to a small total.
    quint64 total = 0;
    for (const Entry& e : *entries)
        if (!e.folder)
            total = e.size > std::numeric_limits<quint64>::max() - total ? std::numeric_limits<quint64>::max()
                                                                         : total + e.size;
    if (approve) {
        // The callback's text is returned unchanged, without the archive's name added, so it has
        // to be a complete message. Nothing has been created on disk yet.
        if (const QString refused = approve(total); !refused.isEmpty())
            return {false, refused};
    }

    const QDir target(targetDir);
    if (!target.mkpath(QStringLiteral(".")))
        return {false, failure(zipPath, Tx::tr("无法创建文件夹「") + QDir::toNativeSeparators(targetDir) +
                                            Tx::tr("」。"))};
    // The closing slash makes the prefix test below compare whole folder names: with root
    // "/r/SOU_1/", a path under "/r/SOU_10" does not match.
    const QString root = QDir::cleanPath(target.absolutePath()) + QLatin1Char('/');

    std::vector<char> buffer(BufferSize);
    quint64 done = 0;
    int lastReported = -1;
    // Calls `progress` only when the whole percent changes, not for every chunk. With a total of
    // 200 bytes, 1 byte is 0.5% and stays silent after the opening 0, while 2 bytes report 1%. A
    // total of zero counts as 100%, which avoids a division by zero.
    const auto report = [&] {
        if (!progress)
            return;
        const double pct = total ? 100.0 * double(std::min(done, total)) / double(total) : 100.0;
        if (int(pct) != lastReported) {
            lastReported = int(pct);
            progress(pct);
        }
    };
    report();
    for (const Entry& e : *entries) {
        // Tests the final path as well as the name. cleanPath() drops a trailing slash, so one is
        // added back for the comparison; an entry "./" then resolves to the root itself and
        // passes.
        const QString out = QDir::cleanPath(root + e.name);
        if (!(out + QLatin1Char('/')).startsWith(root))
            return {false,
                    failure(zipPath, entryText(e.name, Tx::tr("的路径指向解压目录之外，已拒绝解压。")))};
        if (e.folder) {
            if (!QDir().mkpath(out))
                return {false, failure(zipPath, Tx::tr("无法创建文件夹「") + QDir::toNativeSeparators(out) +
                                                    Tx::tr("」。"))};
            continue;
        }
        // An archive need not list a folder before the files in it, or at all, so the parent is
        // created for each file.
        if (!QDir().mkpath(QFileInfo(out).absolutePath()))
            return {false, failure(zipPath, Tx::tr("无法创建文件夹「") +
                                                QDir::toNativeSeparators(QFileInfo(out).absolutePath()) +
                                                Tx::tr("」。"))};
        unz64_file_pos pos = e.pos;
        if (unzGoToFilePos64(zip.get(), &pos) != UNZ_OK || unzOpenCurrentFile(zip.get()) != UNZ_OK)
            return {false, failure(zipPath, entryText(e.name, Tx::tr("无法读取。")))};
        QFile file(out);
        // An existing file is overwritten, so of two entries with the same name the later one
        // remains.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            unzCloseCurrentFile(zip.get());
            return {false,
                    failure(zipPath, Tx::tr("无法写入「") + QDir::toNativeSeparators(out) + Tx::tr("」。"))};
        }
        quint64 written = 0;
        int n = 0;
        while ((n = unzReadCurrentFile(zip.get(), buffer.data(), BufferSize)) > 0) {
            written += quint64(n);
            // The size is tested before the write, so an entry never puts more on disk than it
            // declared, the figure that `approve` was shown. With 10 bytes declared, a 12-byte
            // chunk is refused unwritten.
            if (written > e.size || file.write(buffer.data(), n) != n) {
                unzCloseCurrentFile(zip.get());
                return {false, written > e.size
                                   ? failure(zipPath, entryText(e.name, Tx::tr("已损坏。")))
                                   : failure(zipPath, Tx::tr("写入「") + QDir::toNativeSeparators(out) +
                                                          Tx::tr("」失败，磁盘可能已满。"))};
            }
            done += quint64(n);
            report();
        }
        // unzCloseCurrentFile checks the CRC only once the whole declared size has been read, so
        // an entry whose data ends early must be caught by its length.
        const int closeRc = unzCloseCurrentFile(zip.get());
        // Covers three cases: a read error (negative n), a CRC mismatch reported on closing, and
        // data that ends before the declared size.
        if (n < 0 || closeRc != UNZ_OK || written != e.size)
            return {false, failure(zipPath, entryText(e.name, Tx::tr("已损坏。")))};
        // flush() brings out write errors still held in QFile's buffer. The comma expression
        // closes the file before error() is read, so a failure on closing counts too.
        if (!file.flush() || (file.close(), file.error() != QFileDevice::NoError))
            return {false,
                    failure(zipPath, Tx::tr("写入「") + QDir::toNativeSeparators(out) + Tx::tr("」失败。"))};
    }
    // Resetting lastReported forces a closing report of 100, even if 100 was already sent.
    done = total;
    lastReported = -1;
    report();
    return {true, {}};
}
} // namespace ZipExtractor

} // namespace quillmark
