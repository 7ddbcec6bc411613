#include "maintenance/zipextractor.h"

#include "text/gbk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <unzip.h>
#include <vector>

namespace ZipExtractor {
namespace {
constexpr int BufferSize = 1 << 20;
constexpr unsigned long UnixHost = 3;
constexpr unsigned long FileTypeMask = 0170000;
constexpr unsigned long SymlinkType = 0120000;

struct Entry
{
    QString name; // '/' separated
    bool folder = false;
    quint64 size = 0;
    unz64_file_pos pos{};
};

struct UnzCloser
{
    void operator()(void* f) const
    {
        if (f)
            unzClose(f);
    }
};

QString failure(const QString& zipPath, const QString& what)
{
    return QStringLiteral("无法解压「") + QFileInfo(zipPath).fileName() + QStringLiteral("」：") + what;
}
} // namespace

bool IsSafeEntryName(const QString& raw)
{
    QString name = raw;
    name.replace(u'\\', u'/');
    if (name.isEmpty() || name.startsWith(u'/'))
        return false;
    // Drive letters ("C:") and alternate data streams: no colon belongs in a pack's names.
    if (name.contains(u':'))
        return false;
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts))
        if (part == QLatin1String(".."))
            return false;
    return true;
}

Result Extract(const QString& zipPath, const QString& targetDir, const Progress& progress)
{
    std::unique_ptr<void, UnzCloser> zip(unzOpen64(QFile::encodeName(zipPath).constData()));
    if (!zip)
        return {false, failure(zipPath, QStringLiteral("文件不存在或不是有效的ZIP压缩包。"))};

    // First pass: read and check every name, add up the sizes.
    std::vector<Entry> entries;
    quint64 total = 0;
    for (int rc = unzGoToFirstFile(zip.get()); rc == UNZ_OK; rc = unzGoToNextFile(zip.get())) {
        unz_file_info64 info{};
        char nameBuf[4096];
        if (unzGetCurrentFileInfo64(zip.get(), &info, nameBuf, sizeof nameBuf, nullptr, 0, nullptr, 0) !=
            UNZ_OK)
            return {false, failure(zipPath, QStringLiteral("压缩包目录已损坏。"))};
        const QByteArray rawName(nameBuf, qstrnlen(nameBuf, sizeof nameBuf));
        // Bit 11 marks UTF-8 names; packs made on Chinese Windows use the ANSI code page.
        QString name = (info.flag & 0x800) ? QString::fromUtf8(rawName) : Gbk::decode(rawName);
        if (!IsSafeEntryName(name))
            return {false, failure(zipPath, QStringLiteral("条目「") + name +
                                                QStringLiteral("」的路径指向解压目录之外，已拒绝解压。"))};
        if ((info.version >> 8) == UnixHost && ((info.external_fa >> 16) & FileTypeMask) == SymlinkType)
            return {false, failure(zipPath, QStringLiteral("条目「") + name +
                                                QStringLiteral("」是符号链接，已拒绝解压。"))};
        Entry e;
        name.replace(u'\\', u'/');
        e.folder = name.endsWith(u'/');
        e.name = name;
        e.size = info.uncompressed_size;
        unzGetFilePos64(zip.get(), &e.pos);
        total += e.folder ? 0 : e.size;
        entries.push_back(std::move(e));
    }
    if (entries.empty())
        return {false, failure(zipPath, QStringLiteral("压缩包中没有任何文件。"))};

    const QDir target(targetDir);
    if (!target.mkpath(QStringLiteral(".")))
        return {false, failure(zipPath, QStringLiteral("无法创建文件夹「") +
                                            QDir::toNativeSeparators(targetDir) + QStringLiteral("」。"))};
    const QString root = QDir::cleanPath(target.absolutePath()) + QLatin1Char('/');

    std::vector<char> buffer(BufferSize);
    quint64 done = 0;
    int lastReported = -1;
    const auto report = [&] {
        if (!progress)
            return;
        const double pct = total ? 100.0 * double(done) / double(total) : 100.0;
        if (int(pct) != lastReported) {
            lastReported = int(pct);
            progress(pct);
        }
    };
    report();
    for (const Entry& e : entries) {
        const QString out = QDir::cleanPath(root + e.name);
        if (!(out + QLatin1Char('/')).startsWith(root))
            return {false, failure(zipPath, QStringLiteral("条目「") + e.name +
                                                QStringLiteral("」的路径指向解压目录之外，已拒绝解压。"))};
        if (e.folder) {
            if (!QDir().mkpath(out))
                return {false, failure(zipPath, QStringLiteral("无法创建文件夹「") +
                                                    QDir::toNativeSeparators(out) + QStringLiteral("」。"))};
            continue;
        }
        if (!QDir().mkpath(QFileInfo(out).absolutePath()))
            return {false, failure(zipPath, QStringLiteral("无法创建文件夹「") +
                                                QDir::toNativeSeparators(QFileInfo(out).absolutePath()) +
                                                QStringLiteral("」。"))};
        unz64_file_pos pos = e.pos;
        if (unzGoToFilePos64(zip.get(), &pos) != UNZ_OK || unzOpenCurrentFile(zip.get()) != UNZ_OK)
            return {false,
                    failure(zipPath, QStringLiteral("条目「") + e.name + QStringLiteral("」无法读取。"))};
        QFile file(out);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            unzCloseCurrentFile(zip.get());
            return {false, failure(zipPath, QStringLiteral("无法写入「") + QDir::toNativeSeparators(out) +
                                                QStringLiteral("」。"))};
        }
        int n = 0;
        while ((n = unzReadCurrentFile(zip.get(), buffer.data(), BufferSize)) > 0) {
            if (file.write(buffer.data(), n) != n) {
                unzCloseCurrentFile(zip.get());
                return {false, failure(zipPath, QStringLiteral("写入「") + QDir::toNativeSeparators(out) +
                                                    QStringLiteral("」失败，磁盘可能已满。"))};
            }
            done += quint64(n);
            report();
        }
        // unzCloseCurrentFile checks the CRC once the whole entry has been read.
        const int closeRc = unzCloseCurrentFile(zip.get());
        if (n < 0 || closeRc != UNZ_OK)
            return {false,
                    failure(zipPath, QStringLiteral("条目「") + e.name + QStringLiteral("」已损坏。"))};
        if (!file.flush() || (file.close(), file.error() != QFileDevice::NoError))
            return {false, failure(zipPath, QStringLiteral("写入「") + QDir::toNativeSeparators(out) +
                                                QStringLiteral("」失败。"))};
    }
    done = total;
    lastReported = -1;
    report();
    return {true, {}};
}
} // namespace ZipExtractor
