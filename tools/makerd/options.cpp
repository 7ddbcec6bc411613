/*
 * Turns the program's argument list into an Options value, or refuses it with a message and an
 * exit code. One pass walks the arguments from left to right; an option that takes a value
 * consumes the argument after it, and numbers go through one strict decimal parser. Refusals share
 * one helper, so they print the same prefix and set exit code 2. The root folder is checked after
 * the pass, when the arguments as a whole are known to be well formed.
 */
#include "tools/makerd/options.h"

#include "tools/makerd/nativefiles.h"

#include <iostream>
#include <string_view>

namespace fs = std::filesystem;

namespace makerd {

namespace {

// Goes to stdout for --help, and to stderr after an unknown argument or a missing --root.
const char* const Usage =
    "usage: makerd --root DIR [options]\n"
    "Serves the files under DIR on http://127.0.0.1:<port> (GET and HEAD, byte ranges).\n"
    "\n"
    "  --root DIR          folder to serve (required)\n"
    "  --port N            port to listen on; 0 (default) picks a free one\n"
    "  --rate BYTES        send every body at most BYTES bytes per second\n"
    "  --cut-after N       close the connection after N body bytes of each response,\n"
    "                      while announcing the full Content-Length\n"
    "  --no-range          ignore Range headers: always answer 200 with the whole file\n"
    "  --max-requests N    stop after answering N requests\n"
    "  --range-from-zero   answer a range request with 206 and the whole file from byte 0\n"
    "  --no-content-range  send 206 answers without their Content-Range header\n"
    "  --gzip              send bodies gzip-compressed with \"Content-Encoding: gzip\",\n"
    "                      whatever the request accepts\n"
    "  --stall-after N     after N body bytes of each response send nothing more and keep\n"
    "                      the connection open (for at most ten minutes)\n"
    "  --change-after N    from the (N+1)-th file request on, serve version 1 of every file\n"
    "  --change-every N    serve version v = (request - 1) / N of every file, counting file\n"
    "                      requests from 1; version v has every byte XORed with\n"
    "                      (v * 0x5B) mod 256 (1 when that is 0), its own ETag and a\n"
    "                      Last-Modified v seconds later; version 0 is the file as stored\n"
    "  --no-if-range       ignore If-Range: answer the range even when the file changed\n"
    "  --log               print one line per request on stderr\n"
    "  --help              show this text\n"
    "\n"
    "The first line on stdout is \"makerd listening on http://127.0.0.1:<port>\".\n"
    "In .htm, .html and .txt files, \"@MAKER@\" is sent as that address.\n";

// Accepts plain decimal digits and nothing else: a sign, a space, a suffix such as "10k" or an
// empty text gives nullopt.
std::optional<std::uint64_t> parseNumber(std::string_view text)
{
    // The largest 19-digit number, 9,999,999,999,999,999,999, is below 2^64 (about 1.8 * 10^19),
    // so the sum below cannot overflow. Leading zeros count towards the 19.
    if (text.empty() || text.size() > 19)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // For "206" the value goes 2, 20, 206.
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

} // namespace

// An option given twice keeps its last value, and no option turns a flag off again. On success
// `exitCode` is left as the caller set it.
std::optional<Options> parseOptions(const std::vector<std::string>& args, int& exitCode)
{
    // Says why the arguments are refused, on stderr, and ends the parse with exit code 2.
    const auto refuse = [&exitCode](const std::string& why, bool withUsage = false) {
        std::cerr << "makerd: " << why << "\n";
        if (withUsage)
            std::cerr << Usage;
        exitCode = 2;
        // The lambda returns std::nullopt_t, which converts to the optional parseOptions returns,
        // so a branch can refuse and leave in one statement.
        return std::nullopt;
    };
    Options opts;
    bool haveRoot = false;
    // Starts at 1 because args[0] is the program's name. An empty list skips the loop and is
    // refused for lacking --root.
    for (std::size_t i = 1; i < args.size(); ++i) {
        // A view of this element, so it still names the option after value() has moved `i` on.
        const std::string_view arg = args[i];
        // Moves `i` onto the value, so the loop's own step then passes it. The value is taken
        // whatever it looks like: in "--root --log", "--log" is the folder.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return std::string_view(args[++i]);
        };
        // A missing value and a malformed number both come back as nullopt, so each caller needs
        // one message for the two.
        auto number = [&]() -> std::optional<std::uint64_t> {
            const auto v = value();
            return v ? parseNumber(*v) : std::nullopt;
        };
        // Takes effect when the pass reaches it: a bad argument before it is refused first, and
        // those after it are not read.
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            exitCode = 0;
            return std::nullopt;
        } else if (arg == "--root") {
            const auto v = value();
            if (!v)
                return refuse("--root needs a folder");
            opts.root = pathFromUtf8(*v);
            haveRoot = true;
        } else if (arg == "--port") {
            const auto n = number();
            if (!n || *n > 65535)
                return refuse("--port needs a number from 0 to 65535");
            opts.port = static_cast<int>(*n);
        } else if (arg == "--rate") {
            const auto n = number();
            // 0 is refused because Options uses it for "unlimited", which is what leaving the
            // option out gives.
            if (!n || *n == 0)
                return refuse("--rate needs a positive number of bytes per second");
            opts.rate = *n;
        } else if (arg == "--cut-after") {
            // 0 is a valid value here and differs from an absent option, which leaves the optional
            // empty.
            opts.cutAfter = number();
            if (!opts.cutAfter)
                return refuse("--cut-after needs a number of bytes");
        } else if (arg == "--no-range") {
            opts.noRange = true;
        } else if (arg == "--max-requests") {
            opts.maxRequests = number();
            if (!opts.maxRequests || *opts.maxRequests == 0)
                return refuse("--max-requests needs a positive number");
        } else if (arg == "--log") {
            opts.log = true;
        } else if (arg == "--range-from-zero") {
            opts.rangeFromZero = true;
        } else if (arg == "--no-content-range") {
            opts.noContentRange = true;
        } else if (arg == "--gzip") {
            opts.gzip = true;
        } else if (arg == "--no-if-range") {
            opts.noIfRange = true;
        } else if (arg == "--stall-after" || arg == "--change-after" || arg == "--change-every") {
            // The three share one branch: the conditional below yields a reference to the chosen
            // field, and the assignment goes through it. 0 is refused for --change-every alone,
            // since the version formula in the usage text divides by N.
            const auto n = number();
            if (!n || (arg == "--change-every" && *n == 0))
                return refuse(std::string(arg) + " needs a number");
            (arg == "--stall-after"    ? opts.stallAfter
             : arg == "--change-after" ? opts.changeAfter
                                       : opts.changeEvery) = n;
        } else {
            return refuse("unknown argument \"" + std::string(arg) + "\"", true);
        }
    }
    if (!haveRoot)
        return refuse("--root is required", true);
    std::error_code ec;
    // Makes the path absolute and resolves symbolic links and dot parts. With `ec` a folder that
    // does not exist is reported there instead of thrown, and is refused below; an existing plain
    // file gets past this call and fails the directory test.
    opts.root = fs::canonical(opts.root, ec);
    if (ec || !fs::is_directory(opts.root))
        return refuse("the root is not a folder");
    return opts;
}

} // namespace makerd
