// makerd: a static HTTP server for one folder, bound to 127.0.0.1 only. It plays the maker
// server in the demo and in the tests: GET and HEAD of files, single byte ranges with ETag,
// Last-Modified and If-Range, and switches that make it misbehave the way real servers and
// networks do (slow, cut off, stalled, wrong range answers, compressed bodies, files that change
// between requests) so that clients can be tested against them.
// A text page may name the server's own address as "@MAKER@": the demo sites' pages hold
// complete addresses of their pictures and pages, which must follow whatever port the server got.

#include "tools/makerd/nativefiles.h"
#include "tools/makerd/options.h"

#include <httplib.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace fs = std::filesystem;

namespace {

using makerd::openForReading;
using makerd::Options;
using makerd::pathFromUtf8;

constexpr std::size_t ChunkSize = 64 * 1024;

// Longest time a stalled response keeps its connection open.
constexpr auto StallLimit = std::chrono::minutes(10);

constexpr std::string_view SelfMarker = "@MAKER@";
// Text files up to this size are looked at for the marker; anything larger is sent as it is.
constexpr std::uint64_t LargestMarkedPage = 8 * 1024 * 1024;

std::string contentType(const fs::path& file)
{
    std::string ext = makerd::utf8Of(file.extension());
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    struct Entry
    {
        const char* ext;
        const char* type;
    };
    static const Entry table[] = {
        {".txt", "text/plain"},    {".htm", "text/html"},      {".html", "text/html"},
        {".css", "text/css"},      {".js", "text/javascript"}, {".json", "application/json"},
        {".xml", "text/xml"},      {".ini", "text/plain"},     {".zip", "application/zip"},
        {".png", "image/png"},     {".jpg", "image/jpeg"},     {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},     {".bmp", "image/bmp"},      {".ico", "image/x-icon"},
        {".svg", "image/svg+xml"}, {".wav", "audio/wav"},      {".exe", "application/octet-stream"},
    };
    for (const Entry& e : table)
        if (ext == e.ext)
            return e.type;
    return "application/octet-stream";
}

// Maps a decoded request path to a file under the root. Nothing outside the root is ever
// reachable: ".." segments are refused outright, and the resolved path (symbolic links
// followed) must still lie inside the root.
enum class Resolve { Ok, Forbidden, Missing };

Resolve resolvePath(const fs::path& root, const std::string& requestPath, fs::path& out)
{
    if (requestPath.empty() || requestPath.front() != '/' || requestPath.find('\0') != std::string::npos)
        return Resolve::Forbidden;
    fs::path relative;
    std::size_t start = 1;
    while (start <= requestPath.size()) {
        std::size_t end = requestPath.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = requestPath.size();
        const std::string segment = requestPath.substr(start, end - start);
        if (segment == "..")
            return Resolve::Forbidden;
        if (!segment.empty() && segment != ".") {
            // Where paths are wide (Windows), a segment that is not UTF-8 names no file.
            try {
                relative /= pathFromUtf8(segment);
            } catch (const std::exception&) {
                return Resolve::Missing;
            }
        }
        start = end + 1;
    }
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(root / relative, ec);
    if (ec)
        return Resolve::Missing;
    const auto [rootEnd, ignored] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    if (rootEnd != root.end())
        return Resolve::Forbidden;
    out = resolved;
    return Resolve::Ok;
}

// One file being sent: the open file, the window of it that the response carries, and the
// switches that shape the transfer.
struct Transfer
{
    std::FILE* file = nullptr; // the file, or nothing when `text` is sent
    std::string text;
    std::uint64_t base = 0;
    std::uint64_t sent = 0;
    unsigned char mask = 0; // every byte is XORed with it: a changed version of the file
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    ~Transfer()
    {
        if (file)
            std::fclose(file);
    }
};

bool seekTo(std::FILE* file, std::uint64_t pos)
{
#ifdef _WIN32
    return _fseeki64(file, static_cast<__int64>(pos), SEEK_SET) == 0;
#else
    return fseeko(file, static_cast<off_t>(pos), SEEK_SET) == 0;
#endif
}

void applyMask(char* data, std::size_t length, unsigned char mask)
{
    if (mask == 0)
        return;
    for (std::size_t i = 0; i < length; ++i)
        data[i] = static_cast<char>(static_cast<unsigned char>(data[i]) ^ mask);
}

// Sends nothing more while the client stays connected, up to StallLimit; then drops the connection.
bool stall(httplib::DataSink& sink)
{
    const auto until = std::chrono::steady_clock::now() + StallLimit;
    while (std::chrono::steady_clock::now() < until && sink.is_writable())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return false;
}

bool sendChunk(Transfer& t, const Options& opts, std::size_t offset, std::size_t length,
               httplib::DataSink& sink)
{
    if (opts.cutAfter && t.sent >= *opts.cutAfter)
        return false; // closes the connection mid-body
    if (opts.stallAfter && t.sent >= *opts.stallAfter)
        return stall(sink);
    std::size_t chunk = std::min(length, ChunkSize);
    if (opts.rate)
        chunk = std::min<std::size_t>(chunk, std::max<std::uint64_t>(1, opts.rate / 20));
    if (opts.cutAfter)
        chunk = static_cast<std::size_t>(std::min<std::uint64_t>(chunk, *opts.cutAfter - t.sent));
    if (opts.stallAfter)
        chunk = static_cast<std::size_t>(std::min<std::uint64_t>(chunk, *opts.stallAfter - t.sent));
    if (chunk == 0)
        return false;

    char buffer[ChunkSize];
    std::size_t got = 0;
    if (!t.file) {
        const std::uint64_t from = t.base + offset;
        if (from >= t.text.size())
            return false;
        got = static_cast<std::size_t>(std::min<std::uint64_t>(chunk, t.text.size() - from));
        std::memcpy(buffer, t.text.data() + from, got);
    } else {
        if (!seekTo(t.file, t.base + offset))
            return false;
        got = std::fread(buffer, 1, chunk, t.file);
    }
    applyMask(buffer, got, t.mask);
    if (got == 0 || !sink.write(buffer, got))
        return false;
    t.sent += got;

    if (opts.rate) {
        // Keep to the schedule of the whole response rather than sleeping per chunk, so the
        // time spent writing does not add up.
        const auto due = t.started + std::chrono::microseconds(t.sent * 1000000ull / opts.rate);
        std::this_thread::sleep_until(due);
    }
    return true;
}

// The single byte range the request asks for, clamped to the file; `satisfiable` false for a
// range that starts past the end. Nothing when there is no usable single range.
struct ByteRange
{
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    bool satisfiable = true;
};

std::optional<ByteRange> requestedRange(const httplib::Request& req, std::uint64_t size)
{
    if (req.ranges.size() != 1)
        return std::nullopt; // no range, or several: answered with the whole file
    const auto [a, b] = req.ranges.front();
    ByteRange r;
    if (a < 0) { // suffix range "bytes=-N"
        if (b <= 0 || size == 0) {
            r.satisfiable = false;
            return r;
        }
        const auto n = static_cast<std::uint64_t>(b);
        r.first = n >= size ? 0 : size - n;
        r.last = size - 1;
        return r;
    }
    const auto first = static_cast<std::uint64_t>(a);
    if (first >= size || (b >= 0 && static_cast<std::uint64_t>(b) < first)) {
        r.satisfiable = false;
        return r;
    }
    r.first = first;
    r.last = (b < 0 || static_cast<std::uint64_t>(b) >= size) ? size - 1 : static_cast<std::uint64_t>(b);
    return r;
}

// The page with every marker replaced by the server's address, when it is a text page that holds
// the marker; nothing otherwise (the file is then sent as it is).
std::optional<std::string> markedPage(const Options& opts, const fs::path& path, const std::string& type,
                                      std::uint64_t size)
{
    if ((type != "text/html" && type != "text/plain") || size > LargestMarkedPage)
        return std::nullopt;
    std::FILE* file = openForReading(path);
    if (!file)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    const std::size_t got = std::fread(text.data(), 1, text.size(), file);
    std::fclose(file);
    if (got != text.size() || text.find(SelfMarker) == std::string::npos)
        return std::nullopt;
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(SelfMarker, from)) != std::string::npos;
         from = at + SelfMarker.size()) {
        out.append(text, from, at - from);
        out += opts.selfAddress;
    }
    out.append(text, from, std::string::npos);
    return out;
}

// The version of the files that the n-th file request (from 1) sees: 0 is the file as stored.
std::uint64_t versionOf(const Options& opts, std::uint64_t request)
{
    if (opts.changeEvery)
        return (request - 1) / *opts.changeEvery;
    return opts.changeAfter && request > *opts.changeAfter ? 1 : 0;
}

unsigned char maskOf(std::uint64_t version)
{
    if (version == 0)
        return 0;
    const auto mask = static_cast<unsigned char>((version * 0x5B) & 0xff);
    return mask == 0 ? 1 : mask;
}

std::string httpDate(std::time_t t)
{
    std::tm tm{};
#ifdef _WIN32
    gmtime_s(&tm, &t);
#else
    gmtime_r(&t, &tm);
#endif
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return text;
}

// Strong validators of one version of a file.
struct Validators
{
    std::string etag;
    std::string lastModified;
};

Validators validatorsOf(const fs::path& path, std::uint64_t size, std::uint64_t version)
{
    std::error_code ec;
    const auto written = fs::last_write_time(path, ec);
    std::time_t seconds = 0;
    if (!ec)
        seconds = std::chrono::system_clock::to_time_t(
            std::chrono::time_point_cast<std::chrono::system_clock::duration>(
                std::chrono::file_clock::to_sys(written)));
    seconds += static_cast<std::time_t>(version);
    char etag[96];
    std::snprintf(etag, sizeof etag, "\"%llx-%llx-%llx\"", static_cast<unsigned long long>(size),
                  static_cast<unsigned long long>(seconds), static_cast<unsigned long long>(version));
    return {etag, httpDate(seconds)};
}

// The bytes [base, base + length) of the file (or of `text` when given), masked,
// gzip-compressed; nothing on failure.
std::optional<std::string> gzipWindow(const fs::path& path, const std::optional<std::string>& text,
                                      std::uint64_t base, std::uint64_t length, unsigned char mask)
{
    std::string plain(static_cast<std::size_t>(length), '\0');
    if (text) {
        plain = text->substr(static_cast<std::size_t>(base), static_cast<std::size_t>(length));
    } else {
        std::FILE* file = openForReading(path);
        if (!file)
            return std::nullopt;
        const bool read =
            seekTo(file, base) && std::fread(plain.data(), 1, plain.size(), file) == plain.size();
        std::fclose(file);
        if (!read)
            return std::nullopt;
    }
    applyMask(plain.data(), plain.size(), mask);

    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    std::string packed(deflateBound(&z, static_cast<uLong>(plain.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(plain.data());
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    const int rc = deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return packed;
}

void serveFile(const Options& opts, const httplib::Request& req, httplib::Response& res, const fs::path& path,
               std::uint64_t request)
{
    std::error_code ec;
    std::uint64_t size = fs::file_size(path, ec);
    if (ec) {
        res.status = 404;
        return;
    }
    const std::string type = contentType(path);
    std::optional<std::string> marked = markedPage(opts, path, type, size);
    if (marked)
        size = marked->size();
    const std::uint64_t version = versionOf(opts, request);
    const Validators validators = validatorsOf(path, size, version);
    res.set_header("ETag", validators.etag);
    res.set_header("Last-Modified", validators.lastModified);

    std::optional<ByteRange> range = opts.noRange ? std::nullopt : requestedRange(req, size);
    // The range is answered here, not by the library, so it must not apply it a second time.
    // The request object is the server's own non-const one, handed in as const.
    const_cast<httplib::Request&>(req).ranges.clear();
    // If-Range: the range only holds for the version the client names; another gets the whole file.
    if (range && !opts.noIfRange && req.has_header("If-Range")) {
        const std::string ifRange = req.get_header_value("If-Range");
        if (ifRange != validators.etag && ifRange != validators.lastModified)
            range.reset();
    }

    if (range && !range->satisfiable) {
        res.status = 416;
        res.set_header("Content-Range", "bytes */" + std::to_string(size));
        return;
    }
    if (!opts.noRange)
        res.set_header("Accept-Ranges", "bytes");

    std::uint64_t base = 0;
    std::uint64_t length = size;
    if (range) {
        if (opts.rangeFromZero)
            range->first = 0;
        base = range->first;
        length = range->last - range->first + 1;
        res.status = 206;
        if (!opts.noContentRange)
            res.set_header("Content-Range", "bytes " + std::to_string(range->first) + "-" +
                                                std::to_string(range->last) + "/" + std::to_string(size));
    } else {
        res.status = 200;
    }

    if (length == 0) {
        res.set_content(std::string(), type);
        return;
    }
    if (opts.gzip) {
        std::optional<std::string> packed = gzipWindow(path, marked, base, length, maskOf(version));
        if (!packed) {
            res.status = 500;
            res.headers.erase("Content-Range");
            return;
        }
        res.set_header("Content-Encoding", "gzip");
        res.set_content(std::move(*packed), type);
        return;
    }
    auto transfer = std::make_shared<Transfer>();
    if (marked)
        transfer->text = std::move(*marked);
    else
        transfer->file = openForReading(path);
    if (!marked && !transfer->file) {
        res.status = 404;
        res.headers.erase("Content-Range");
        return;
    }
    transfer->base = base;
    transfer->mask = maskOf(version);
    res.set_content_provider(static_cast<std::size_t>(length), type,
                             [transfer, &opts](std::size_t offset, std::size_t len, httplib::DataSink& sink) {
                                 return sendChunk(*transfer, opts, offset, len, sink);
                             });
}

// A listing of many pages: "list.php?page=N" (N > 1) is answered by the file "list-pageN.php" beside
// "list.php", so that the demo's sites and the tests serve the page asked for; page 1 (or none) is
// the file itself. False when that page does not exist.
bool pageOf(const httplib::Request& req, fs::path& path)
{
    const std::string page = req.has_param("page") ? req.get_param_value("page") : std::string();
    if (page.empty() || page == "1")
        return true;
    if (page.size() > 9 || page.find_first_not_of("0123456789") != std::string::npos)
        return false;
    fs::path name = path.stem();
    name += "-page" + page;
    name += path.extension();
    const fs::path numbered = path.parent_path() / name;
    std::error_code ec;
    if (!fs::is_regular_file(numbered, ec))
        return false;
    path = numbered;
    return true;
}

void handle(const Options& opts, std::atomic<std::uint64_t>& fileRequests, const httplib::Request& req,
            httplib::Response& res)
{
    fs::path path;
    switch (resolvePath(opts.root, req.path, path)) {
    case Resolve::Forbidden:
        res.status = 403;
        res.set_content("403 Forbidden\n", "text/plain");
        return;
    case Resolve::Missing:
        res.status = 404;
        res.set_content("404 Not Found\n", "text/plain");
        return;
    case Resolve::Ok:
        break;
    }

    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        // Relative links of an index page need the folder's address to end in "/".
        if (req.path.back() != '/') {
            res.set_redirect(req.path + "/", 301);
            return;
        }
        bool found = false;
        for (const char* index : {"index.htm", "index.html"}) {
            if (fs::is_regular_file(path / index, ec)) {
                path /= index;
                found = true;
                break;
            }
        }
        if (!found) {
            res.status = 404;
            res.set_content("404 Not Found\n", "text/plain");
            return;
        }
    }
    if (!fs::is_regular_file(path, ec) || !pageOf(req, path)) {
        res.status = 404;
        res.set_content("404 Not Found\n", "text/plain");
        return;
    }
    serveFile(opts, req, res, path, ++fileRequests);
}

} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    const std::optional<Options> parsed = makerd::parseOptions(makerd::utf8Arguments(argc, argv), exitCode);
    if (!parsed)
        return exitCode;
    Options opts = *parsed;

    httplib::Server server;
    std::atomic<std::uint64_t> answered{0};
    std::atomic<std::uint64_t> fileRequests{0};

    // GET routes serve HEAD too; the library leaves the body out for HEAD.
    server.Get(".*", [&opts, &fileRequests](const httplib::Request& req, httplib::Response& res) {
        handle(opts, fileRequests, req, res);
    });
    server.set_logger([&](const httplib::Request& req, const httplib::Response& res) {
        if (opts.log)
            std::cerr << "makerd: " << req.method << ' ' << req.path << ' ' << res.status << std::endl;
        const std::uint64_t n = ++answered;
        if (opts.maxRequests && n >= *opts.maxRequests)
            server.stop();
    });

    int port = opts.port;
    if (port == 0) {
        port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) {
            std::cerr << "makerd: cannot listen on 127.0.0.1\n";
            return 1;
        }
    } else if (!server.bind_to_port("127.0.0.1", port)) {
        std::cerr << "makerd: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }

    opts.selfAddress = "http://127.0.0.1:" + std::to_string(port);
    std::printf("makerd listening on %s\n", opts.selfAddress.c_str());
    std::fflush(stdout);

    return (server.listen_after_bind() || answered > 0) ? 0 : 1;
}
