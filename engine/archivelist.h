#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace qmk::engine {

// The game's archive list Game/ClientZips.txt as raw bytes: one archive file name per line, GBK,
// CRLF. Lines compare exactly, byte for byte, without their line end. Adding and removing lines
// keeps every other byte of the file as it was, line ends included.
class ArchiveList final
{
public:
    // Reads the whole file. A missing file reads as an empty list; nothing when it exists but
    // cannot be read (EngineFiles::lastError() then tells why).
    static std::optional<ArchiveList> read(const std::filesystem::path& file);

    bool contains(std::string_view line) const;
    // Appends the line with CRLF unless it is already a line; first ends an unterminated last line
    // with CRLF. True when the text changed.
    bool add(std::string_view line);
    // Drops every line equal to `line`, with its line end. True when the text changed.
    bool remove(std::string_view line);
    // Drops every line that is one of `lines`, in one pass over the text. Returns those of
    // `lines` that were lines.
    std::unordered_set<std::string> removeAll(const std::unordered_set<std::string>& lines);

    // Writes the text back by atomic replacement. False, with the file as it was, when it cannot
    // (EngineFiles::lastError() then tells why).
    bool save() const;

    const std::string& bytes() const { return m_bytes; }

private:
    ArchiveList(std::filesystem::path file, std::string bytes);

    std::filesystem::path m_file;
    std::string m_bytes;
};

} // namespace qmk::engine
