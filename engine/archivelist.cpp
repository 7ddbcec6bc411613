/*
 * Keeps a text file of lines in memory as raw bytes and edits it there. read() loads it, add() and
 * the remove methods change only the memory, and save() writes the result back, so edits are lost
 * without it. Lines that are not touched keep their exact bytes, including their kind of line end.
 * Matching is by exact bytes, without trimming or case folding.
 */
#include "engine/archivelist.h"

#include "engine/enginefiles.h"

namespace qmk::engine {

namespace fs = std::filesystem;

namespace {

// Calls visit(begin, end, content) for each line; [begin, end) spans the line with its line end,
// content is the line without "\n" or "\r\n". A visit returning false stops the walk.
template <typename Visit> void forEachLine(const std::string& text, Visit visit)
{
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t newline = text.find('\n', begin);
        // For "a\r\nb" the first visit gets [0, 3) with content "a", the second [3, 4) with "b".
        // The line end belongs to the span, so copying spans reproduces the text exactly.
        const size_t end = newline == std::string::npos ? text.size() : newline + 1;
        size_t contentEnd = newline == std::string::npos ? text.size() : newline;
        // A "\r" is dropped only in front of a "\n"; at the end of an unfinished last line it
        // stays part of the content.
        if (newline != std::string::npos && contentEnd > begin && text[contentEnd - 1] == '\r')
            --contentEnd;
        if (!visit(begin, end, std::string_view(text).substr(begin, contentEnd - begin)))
            return;
        begin = end;
    }
}

} // namespace

ArchiveList::ArchiveList(fs::path file, std::string bytes)
    : m_file(std::move(file)), m_bytes(std::move(bytes))
{
}

std::optional<ArchiveList> ArchiveList::read(const fs::path& file)
{
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // A missing file is an empty list, not an error. This is tested before ec, which may be set
    // for a missing file as well.
    if (status.type() == fs::file_type::not_found)
        return ArchiveList(file, {});
    // A folder or device in the file's place is refused, and the error is recorded here because
    // the standard library's status() does not set the engine's own last error.
    if (ec || status.type() != fs::file_type::regular) {
        EngineFiles::setLastError(EngineFiles::FileError::Other);
        return std::nullopt;
    }
    std::string bytes;
    if (!EngineFiles::readFile(file, bytes))
        return std::nullopt;
    return ArchiveList(file, std::move(bytes));
}

bool ArchiveList::contains(std::string_view line) const
{
    bool found = false;
    forEachLine(m_bytes, [&](size_t, size_t, std::string_view content) {
        found = content == line;
        return !found;
    });
    return found;
}

bool ArchiveList::add(std::string_view line)
{
    if (contains(line))
        return false;
    // An unfinished last line is closed first, or the new text would join it: adding "b" to "a"
    // gives "a\r\nb\r\n". After a lone "\r" only the "\n" is added.
    if (!m_bytes.empty() && m_bytes.back() != '\n')
        m_bytes += m_bytes.back() == '\r' ? "\n" : "\r\n";
    m_bytes.append(line);
    m_bytes += "\r\n";
    return true;
}

// Rebuilds the text from the spans of the other lines, so every duplicate of the line goes in one
// pass.
bool ArchiveList::remove(std::string_view line)
{
    std::string kept;
    kept.reserve(m_bytes.size());
    bool removed = false;
    forEachLine(m_bytes, [&](size_t begin, size_t end, std::string_view content) {
        if (content == line)
            removed = true;
        else
            kept.append(m_bytes, begin, end - begin);
        return true;
    });
    if (removed)
        m_bytes = std::move(kept);
    return removed;
}

// Does the work of remove() for many lines in a single walk and returns those that were found:
// removing {a, c} from a, b, a returns {a} and leaves b.
std::unordered_set<std::string> ArchiveList::removeAll(const std::unordered_set<std::string>& lines)
{
    std::unordered_set<std::string> removed;
    std::string kept;
    kept.reserve(m_bytes.size());
    std::string key;
    forEachLine(m_bytes, [&](size_t begin, size_t end, std::string_view content) {
        // The set is keyed by std::string, so the view is copied; one reused string avoids a new
        // buffer for each line.
        key.assign(content);
        if (lines.count(key) != 0)
            removed.insert(key);
        else
            kept.append(m_bytes, begin, end - begin);
        return true;
    });
    if (!removed.empty())
        m_bytes = std::move(kept);
    return removed;
}

bool ArchiveList::save() const
{
    // Replaces the whole file at once rather than appending, and passes the outcome on to the
    // caller.
    return EngineFiles::replaceAtomically(m_file, m_bytes);
}

} // namespace qmk::engine
