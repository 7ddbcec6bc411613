/*
 * Decides before a mount whether a pack fits on the drives involved and whether its name survives
 * being written to and read from the settings file. Both checks answer with an empty text for a
 * pass. Their refusals tell the user that nothing was changed, so they have to run before the
 * first file is touched.
 */
#include "quillmark/maintenance/packchecks.h"

#include "common/platform/fileops.h"
#include "common/text/gbk.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(PackChecks)
};
} // namespace

using namespace qmk;

namespace quillmark {

namespace PackChecks {
namespace {
// The settings file hands out at most this many bytes of a value.
constexpr qsizetype MaxValueBytes = 10239;

QString sizeText(quint64 bytes)
{
    constexpr double MiB = 1024.0 * 1024.0;
    const double mib = double(bytes) / MiB;
    return mib < 1024.0 ? QString::number(mib, 'f', 1) + QStringLiteral(" MB")
                        : QString::number(mib / 1024.0, 'f', 2) + QStringLiteral(" GB");
}

bool isBlank(QChar c)
{
    // The settings reader trims these from both ends of a value (0x1a: the DOS end-of-file mark).
    return c.isSpace() || c == QChar(0x1a);
}

bool quoted(const QString& name)
{
    // A single quote character is both front and back, so the size test keeps it from counting as
    // wrapped.
    return name.size() >= 2 && (name.front() == u'"' || name.front() == u'\'') && name.back() == name.front();
}
} // namespace

QString RoomFor(quint64 needed, const QStringList& folders, const FreeSpace& freeSpace)
{
    const FreeSpace source = freeSpace ? freeSpace : FreeSpace(&FileOps::freeBytes);
    for (const QString& folder : folders) {
        const std::optional<quint64> free = source(folder);
        // Testing against the margin first keeps the unsigned subtraction from wrapping. With 300
        // MB free, 44 MB remain after the margin: a 40 MB pack passes, a 50 MB one is refused.
        if (!free || (*free >= SpaceMargin && *free - SpaceMargin >= needed))
            continue;
        return Tx::tr("磁盘空间不足：挂载需要约 ") + sizeText(needed) + Tx::tr("（另留 ") +
               sizeText(SpaceMargin) + Tx::tr(" 余量），「") + QDir::toNativeSeparators(folder) +
               Tx::tr("」所在的磁盘只有 ") + sizeText(*free) + Tx::tr(" 可用。未做任何更改。");
    }
    return {};
}

QString StorableName(const QString& name, const QString& notMounted)
{
    const bool control = std::any_of(name.begin(), name.end(),
                                     [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    // The empty test must come first, since front() and back() need a character. The length counts
    // GBK bytes: 5120 two-byte characters make 10240, one too many.
    const bool storable = !name.isEmpty() && !control && !isBlank(name.front()) && !isBlank(name.back()) &&
                          !quoted(name) && name != notMounted && Gbk::representable(name) &&
                          Gbk::encode(name).size() <= MaxValueBytes;
    if (storable)
        return {};
    return Tx::tr("无法记住这个包的名称「") + name +
           Tx::tr("」（名称为空，或含有换行、首尾空格、引号、GBK以外的字符等），请把文件重命名后再挂载。未做"
                  "任何更改。");
}
} // namespace PackChecks

} // namespace quillmark
