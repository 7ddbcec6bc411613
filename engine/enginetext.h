#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qmk::engine {

// Text conversions between the caller's narrow encoding (UTF-8 on POSIX, the ANSI code page on
// Windows), UTF-8 and the game's archive-list encoding GBK. Backends: enginetext_posix.cpp
// (iconv), enginetext_win.cpp (code page functions).
namespace EngineText {

// The caller's text as GBK bytes, or nothing when it is not valid or has no GBK form.
std::optional<std::string> toListEncoding(std::string_view callerText);

// A UTF-8 text in the caller's narrow encoding (unrepresentable characters become "?").
std::string fromUtf8(std::string_view utf8);

} // namespace EngineText

} // namespace qmk::engine
