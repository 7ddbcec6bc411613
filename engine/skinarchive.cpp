/*
 * Turns a ZIP's directory into a list of entries and reads single entries back later. open walks
 * the directory once and keeps the name, size and directory position of each entry; read opens the
 * file anew and jumps to the kept position instead of searching by name. No handle survives either
 * call, so a SkinArchive is plain data: a path and a list. A failing step yields nothing rather
 * than a partial result.
 */
#include "engine/skinarchive.h"

#include "engine/enginefiles.h"

#include <minizip/unzip.h>

namespace qmk::engine {

namespace fs = std::filesystem;

namespace {

// Closes the archive handle when it leaves scope.
struct ZipHandle
{
    unzFile value;
    explicit ZipHandle(const fs::path& file) : value(unzOpen64(EngineFiles::narrowName(file).c_str())) {}
    ZipHandle(const ZipHandle&) = delete;
    ZipHandle& operator=(const ZipHandle&) = delete;
    ~ZipHandle()
    {
        if (value)
            unzClose(value);
    }
};

} // namespace

std::optional<SkinArchive> SkinArchive::open(const fs::path& file)
{
    ZipHandle zip(file);
    if (!zip.value)
        return std::nullopt;
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip.value, &global) != UNZ_OK || global.number_entry == 0)
        return std::nullopt;

    SkinArchive archive(file);
    int status = unzGoToFirstFile(zip.value);
    while (status == UNZ_OK) {
        unz_file_info64 info{};
        char name[4096];
        if (unzGetCurrentFileInfo64(zip.value, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            return std::nullopt;
        unz64_file_pos position{};
        if (unzGetFilePos64(zip.value, &position) != UNZ_OK)
            return std::nullopt;
        archive.m_entries.push_back(
            {std::string(name), info.uncompressed_size, position.pos_in_zip_directory, position.num_of_file});
        status = unzGoToNextFile(zip.value);
    }
    // Only the end-of-list status proves that the whole directory was walked; another one means
    // the walk broke off, and a partial list is refused.
    if (status != UNZ_END_OF_LIST_OF_FILE || archive.m_entries.empty())
        return std::nullopt;
    return archive;
}

std::optional<std::string> SkinArchive::read(const Entry& entry, std::uint64_t maxBytes) const
{
    // Checked before the buffer below is allocated at the size the directory claims, so maxBytes
    // also bounds the memory used.
    if (entry.size > maxBytes)
        return std::nullopt;
    ZipHandle zip(m_file);
    if (!zip.value)
        return std::nullopt;
    unz64_file_pos position{entry.position, entry.number};
    if (unzGoToFilePos64(zip.value, &position) != UNZ_OK || unzOpenCurrentFile(zip.value) != UNZ_OK)
        return std::nullopt;
    std::string data(static_cast<size_t>(entry.size), '\0');
    size_t filled = 0;
    bool ok = true;
    while (filled < data.size()) {
        // At most 1 MiB per call, as minizip takes an unsigned length and returns an int; 2.5 MiB
        // needs at least three reads.
        const unsigned chunk = static_cast<unsigned>(std::min<size_t>(data.size() - filled, 1u << 20));
        const int n = unzReadCurrentFile(zip.value, data.data() + filled, chunk);
        // Zero here means the data ended before the recorded size, a negative number is an error.
        if (n <= 0) {
            ok = false;
            break;
        }
        filled += static_cast<size_t>(n);
    }
    // The entry must end where its directory record says; the close checks the CRC.
    char extra;
    if (ok && unzReadCurrentFile(zip.value, &extra, 1) != 0)
        ok = false;
    if (unzCloseCurrentFile(zip.value) != UNZ_OK)
        ok = false;
    if (!ok)
        return std::nullopt;
    return data;
}

} // namespace qmk::engine
