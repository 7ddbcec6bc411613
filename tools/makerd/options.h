#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace makerd {

// What the command line asks of the server: the folder it serves, where it listens, how it paces
// its answers, and the faults it plays.
struct Options
{
    std::filesystem::path root; // canonical, an existing folder
    int port = 0;
    std::uint64_t rate = 0; // bytes per second, 0 = unlimited
    std::optional<std::uint64_t> cutAfter;
    bool noRange = false;
    std::optional<std::uint64_t> maxRequests;
    bool log = false;
    // "http://127.0.0.1:<port>", known once the server is bound.
    std::string selfAddress;
    // Faults of a misbehaving server.
    bool rangeFromZero = false;
    bool noContentRange = false;
    bool gzip = false;
    bool noIfRange = false;
    std::optional<std::uint64_t> stallAfter;
    std::optional<std::uint64_t> changeAfter;
    std::optional<std::uint64_t> changeEvery;
};

// Reads the command line (in UTF-8, the program's name first). Returns the options, or nothing
// after printing the usage text (for --help, exit code 0) or why the arguments are refused (on
// stderr, exit code 2) with the exit code in `exitCode`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, int& exitCode);

} // namespace makerd
