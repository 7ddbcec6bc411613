#include "common/platform/fileops.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace qmk {

namespace fs = std::filesystem;

namespace {

fs::path toPath(const QString& path)
{
#ifdef Q_OS_WIN
    return fs::path(path.toStdWString());
#else
    return fs::path(QFile::encodeName(path).toStdString());
#endif
}

bool isInside(const fs::path& inner, const fs::path& outer)
{
    const auto [outerEnd, ignored] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return outerEnd == outer.end();
}

} // namespace

namespace FileOps {

bool copyFolder(const QString& from, const QString& to)
{
    if (from.isEmpty() || to.isEmpty())
        return false;
    std::error_code ec;
    const fs::path source = fs::canonical(toPath(from), ec);
    if (ec || !fs::is_directory(source, ec))
        return false;
    const fs::path target = fs::weakly_canonical(toPath(to), ec);
    // Copying a folder into itself would copy its own copy again, without end.
    if (ec || isInside(target, source))
        return false;
    fs::create_directories(target, ec);
    if (ec)
        return false;
    // Entry by entry rather than fs::copy with overwrite_existing: on Windows the C++ library
    // takes any two files for the same one (no inode numbers there) and refuses to overwrite.
    // Links are copied as links, so a link to a parent folder cannot send the copy in circles.
    for (fs::recursive_directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path to = target / fs::relative(it->path(), source, ec);
        if (ec)
            return false;
        const fs::file_status status = it->symlink_status(ec);
        if (ec)
            return false;
        if (fs::is_directory(status)) {
            fs::create_directories(to, ec);
            continue;
        }
        std::error_code absent; // a target that is not there yet is no failure
        const fs::file_status there = fs::symlink_status(to, absent);
        if (fs::exists(there) && !fs::is_directory(there) && !fs::remove(to, ec))
            return false;
        if (fs::is_symlink(status))
            fs::copy_symlink(it->path(), to, ec);
        else
            fs::copy_file(it->path(), to, ec);
    }
    return !ec;
}

bool removeFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    const fs::path target = toPath(path);
    std::error_code ec;
    fs::remove_all(target, ec);
    return fs::symlink_status(target, ec).type() == fs::file_type::not_found;
}

std::optional<quint64> freeBytes(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    // The folder may not exist yet (an unpack folder): its nearest existing parent lies on the
    // same drive.
    std::error_code ec;
    fs::path at = fs::absolute(toPath(path), ec);
    if (ec)
        return std::nullopt;
    while (!fs::exists(at, ec) && at.has_relative_path())
        at = at.parent_path();
    const fs::space_info info = fs::space(at, ec);
    if (ec || info.available == static_cast<std::uintmax_t>(-1))
        return std::nullopt;
    return quint64(info.available);
}

bool hardLink(const QString& from, const QString& to)
{
    std::error_code ec;
    fs::create_hard_link(toPath(from), toPath(to), ec);
    return !ec;
}

} // namespace FileOps

} // namespace qmk
