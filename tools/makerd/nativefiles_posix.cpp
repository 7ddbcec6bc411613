#include "tools/makerd/nativefiles.h"

namespace makerd {

// POSIX paths are bytes: the arguments are taken as they come.
std::vector<std::string> utf8Arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

std::FILE* openForReading(const std::filesystem::path& path)
{
    return std::fopen(path.c_str(), "rb");
}

} // namespace makerd
