#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qmk::engine {

// A skin archive's ZIP directory, read with minizip. Only the directory is read when opening, so
// checking a large archive costs little; entry data is read on demand.
class SkinArchive final
{
public:
    struct Entry
    {
        std::string name;   // as stored, "/" separated
        std::uint64_t size; // uncompressed
        std::uint64_t position;
        std::uint64_t number;
    };

    // The archive's entries, or nothing when the file is not a readable ZIP with at least one entry.
    static std::optional<SkinArchive> open(const std::filesystem::path& file);

    const std::vector<Entry>& entries() const { return m_entries; }

    // The whole data of one entry, or nothing when it is larger than maxBytes, cannot be read or
    // fails its checksum.
    std::optional<std::string> read(const Entry& entry, std::uint64_t maxBytes) const;

private:
    explicit SkinArchive(std::filesystem::path file) : m_file(std::move(file)) {}

    std::filesystem::path m_file;
    std::vector<Entry> m_entries;
};

} // namespace qmk::engine
