#include "engine/enginetext.h"

#include <cerrno>
#include <iconv.h>

namespace qmk::engine {

namespace EngineText {
namespace {

// Converts all of `text` or nothing.
std::optional<std::string> convert(const char* to, const char* from, std::string_view text)
{
    iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t done = ::iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    const bool flushed = ::iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<size_t>(-1);
    ::iconv_close(cd);
    if (done == static_cast<size_t>(-1) || inLeft != 0 || !flushed)
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

std::optional<std::string> toListEncoding(std::string_view callerText)
{
    // GB18030 is the superset of GBK that the game's client reads; the two agree on every GBK
    // character.
    return convert("GB18030", "UTF-8", callerText);
}

std::string fromUtf8(std::string_view utf8)
{
    return std::string(utf8);
}

} // namespace EngineText

} // namespace qmk::engine
