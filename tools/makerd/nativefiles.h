#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace makerd {

// The command line's arguments in UTF-8, the program's name first. On Windows they are read from
// the wide command line, so a folder whose name the ANSI code page cannot hold still arrives whole.
std::vector<std::string> utf8Arguments(int argc, char** argv);

// A path from UTF-8 text (an argument, a decoded request path), whatever the platform's own
// encoding of paths.
inline std::filesystem::path pathFromUtf8(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// The path as UTF-8 text.
inline std::string utf8Of(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Opens the file for reading in binary mode by its full name (the wide file functions on Windows).
std::FILE* openForReading(const std::filesystem::path& path);

} // namespace makerd
