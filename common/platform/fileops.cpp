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
    // Links are copied as links, so a link to a parent folder cannot send the copy in circles.
    fs::copy(source, target,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing |
                 fs::copy_options::copy_symlinks,
             ec);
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

} // namespace FileOps

} // namespace qmk
