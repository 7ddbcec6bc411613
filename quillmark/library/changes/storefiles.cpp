/*
 * Carries out a single store file operation on the real disk: links, copies, renames and removals
 * go through std::filesystem, the two flushes through FileSync, and run() answers with one int
 * where 0 means done.
 */
#include "quillmark/library/changes/storefiles.h"

#include "common/platform/filesync.h"

#include <QFile>
#include <filesystem>
#include <system_error>

namespace quillmark {

namespace {
namespace fs = std::filesystem;

fs::path pathOf(const QString& path)
{
#ifdef _WIN32
    return fs::path(path.toStdWString());
#else
    return fs::path(QFile::encodeName(path).toStdString());
#endif
}

// The error as errno has it on every platform (a Windows error maps to its generic condition).
int errnoOf(const std::error_code& ec)
{
    return ec ? ec.default_error_condition().value() : 0;
}
} // namespace

int StoreFiles::run(Op op, const QString& from, const QString& to)
{
    std::error_code ec;
    switch (op) {
    case Op::Link:
        fs::create_hard_link(pathOf(from), pathOf(to), ec);
        return errnoOf(ec);
    case Op::Copy:
        // With copy_options::none an existing target is an error, so a copy that is already there
        // is reported and kept.
        fs::copy_file(pathOf(from), pathOf(to), fs::copy_options::none, ec);
        return errnoOf(ec);
    case Op::Sync:
        return qmk::FileSync::syncFile(from);
    case Op::SyncFolder:
        return qmk::FileSync::syncFolder(from);
    case Op::Rename:
        fs::rename(pathOf(from), pathOf(to), ec);
        return errnoOf(ec);
    case Op::Remove:
        // A file that is already gone does not set ec, so removing it a second time also returns
        // 0.
        fs::remove(pathOf(from), ec);
        return errnoOf(ec);
    }
    return EINVAL;
}

StoreFiles& StoreFiles::system()
{
    static StoreFiles files;
    return files;
}

} // namespace quillmark
