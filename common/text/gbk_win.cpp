/*
 * Converts between UTF-16 text and code page 936 through the Windows conversion functions. Each
 * conversion calls its function twice, first without a buffer to learn the size, then to fill a
 * buffer of that size. A failed sizing call gives an empty result, which a caller can't tell from
 * empty input.
 */
#include "common/text/gbk.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace qmk {

namespace Gbk {
namespace {
constexpr UINT CodePageGbk = 936;
}

QByteArray encode(QStringView text)
{
    // Windows treats a zero length as an error, so empty text is answered before the call.
    if (text.isEmpty())
        return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int length = static_cast<int>(text.size());
    // The length is passed explicitly, so the view needs no terminating zero and none is counted:
    // "中a" gives 3.
    const int size = ::WideCharToMultiByte(CodePageGbk, 0, wide, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    QByteArray out(size, Qt::Uninitialized);
    ::WideCharToMultiByte(CodePageGbk, 0, wide, length, out.data(), size, nullptr, nullptr);
    return out;
}

bool representable(QStringView text)
{
    if (text.isEmpty())
        return true;
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int length = static_cast<int>(text.size());
    // No best fit ("é" as "e"): a character without its own GBK form counts as missing.
    BOOL usedDefault = FALSE;
    const int size = ::WideCharToMultiByte(CodePageGbk, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0,
                                           nullptr, &usedDefault);
    return size > 0 && !usedDefault;
}

QString decode(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    const int length = static_cast<int>(bytes.size());
    // Without MB_ERR_INVALID_CHARS, malformed bytes don't make the call fail.
    const int size = ::MultiByteToWideChar(CodePageGbk, 0, bytes.constData(), length, nullptr, 0);
    if (size <= 0)
        return {};
    QString out(size, Qt::Uninitialized);
    ::MultiByteToWideChar(CodePageGbk, 0, bytes.constData(), length, reinterpret_cast<wchar_t*>(out.data()),
                          size);
    return out;
}
} // namespace Gbk

} // namespace qmk
