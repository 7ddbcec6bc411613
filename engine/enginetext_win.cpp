/*
 * Converts text between code pages by way of UTF-16: input is decoded strictly, then encoded into
 * the target page, with one call to measure and a second to fill. Text bound for the list is
 * refused if a character would be lost, while text for the caller accepts substitutes.
 */
#include "engine/enginetext.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace qmk::engine {

namespace EngineText {
namespace {

std::optional<std::wstring> toWide(UINT codePage, std::string_view text)
{
    // MultiByteToWideChar fails on a zero length, so empty text is answered here and stays
    // distinct from invalid text.
    if (text.empty())
        return std::wstring();
    const int size = ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(),
                                           static_cast<int>(text.size()), nullptr, 0);
    if (size <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<size_t>(size), L'\0');
    ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                          wide.data(), size);
    return wide;
}

} // namespace

std::optional<std::string> toListEncoding(std::string_view callerText)
{
    const std::optional<std::wstring> wide = toWide(CP_ACP, callerText);
    if (!wide)
        return std::nullopt;
    if (wide->empty())
        return std::string();
    constexpr UINT gbk = 936;
    BOOL lossy = FALSE;
    // Without WC_NO_BEST_FIT_CHARS a lookalike could replace a character without setting lossy.
    // U+4E2D, one wide unit, measures as 2 bytes.
    const int size = ::WideCharToMultiByte(gbk, WC_NO_BEST_FIT_CHARS, wide->data(),
                                           static_cast<int>(wide->size()), nullptr, 0, nullptr, &lossy);
    if (size <= 0 || lossy)
        return std::nullopt;
    std::string out(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(gbk, WC_NO_BEST_FIT_CHARS, wide->data(), static_cast<int>(wide->size()), out.data(),
                          size, nullptr, nullptr);
    return out;
}

std::string fromUtf8(std::string_view utf8)
{
    const std::optional<std::wstring> wide = toWide(CP_UTF8, utf8);
    // Invalid UTF-8 gives the same empty string as empty input.
    if (!wide || wide->empty())
        return {};
    const int size = ::WideCharToMultiByte(CP_ACP, 0, wide->data(), static_cast<int>(wide->size()), nullptr,
                                           0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_ACP, 0, wide->data(), static_cast<int>(wide->size()), out.data(), size,
                              nullptr, nullptr);
    return out;
}

} // namespace EngineText

} // namespace qmk::engine
