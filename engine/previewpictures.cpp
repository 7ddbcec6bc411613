/*
 * Makes a small and a large PNG preview from one picture inside a skin archive. candidates ranks
 * entries by name and size alone; write then reads and decodes them in that order until one
 * succeeds, and writePicture scales and stores that picture twice. A bad entry leads on to the
 * next, but after a successful decode a folder or file error ends the call.
 */
#include "engine/previewpictures.h"

#include "engine/enginefiles.h"
#include "engine/pngimage.h"
#include "engine/skinarchive.h"

#include <algorithm>
#include <cctype>

namespace qmk::engine {

namespace fs = std::filesystem;

namespace PreviewPictures {
namespace {

constexpr std::uint64_t maxPictureBytes = 32ull << 20;
// At four bytes a pixel this caps the decoded buffer at 160 MiB, however small the PNG file is.
constexpr std::uint64_t maxPicturePixels = 40ull << 20;
constexpr size_t maxAttempts = 4;

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

bool endsWith(const std::string& text, std::string_view suffix)
{
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Expects a name already in lower case, as candidates passes it.
bool looksLikeArt(const std::string& name)
{
    return name.find("loadscreen") != std::string::npos || name.find("loading") != std::string::npos ||
           name.find("splash") != std::string::npos;
}

std::vector<const SkinArchive::Entry*> candidates(const SkinArchive& archive)
{
    std::vector<std::pair<bool, const SkinArchive::Entry*>> found;
    for (const SkinArchive::Entry& entry : archive.entries()) {
        const std::string name = lowered(entry.name);
        if (endsWith(name, ".png") && entry.size > 0 && entry.size <= maxPictureBytes)
            found.emplace_back(looksLikeArt(name), &entry);
    }
    // A 200 KB splash picture thus precedes a 3 MB texture; entries equal in both respects keep
    // the archive's order.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first;
        return a.second->size > b.second->size;
    });
    std::vector<const SkinArchive::Entry*> out;
    for (const auto& [art, entry] : found)
        out.push_back(entry);
    return out;
}

bool writePicture(const PngImage& picture, int boxWidth, int boxHeight, const fs::path& file)
{
    const std::optional<std::string> bytes = picture.fittedInto(boxWidth, boxHeight).encode();
    return bytes && EngineFiles::replaceAtomically(file, *bytes);
}

} // namespace

bool write(const SkinArchive& archive, const fs::path& folder, const std::string& fileName)
{
    size_t attempts = 0;
    for (const SkinArchive::Entry* entry : candidates(archive)) {
        // Failed tries count too: the fifth candidate finds the counter at 4 and ends the search.
        if (attempts++ == maxAttempts)
            break;
        const std::optional<std::string> bytes = archive.read(*entry, maxPictureBytes);
        if (!bytes)
            continue;
        const std::optional<PngImage> picture = PngImage::decode(*bytes, maxPicturePixels);
        if (!picture)
            continue;
        // Created only once a picture has decoded, so an archive without one leaves no empty
        // folder.
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec)
            return false;
        // If the small picture fails the large one is not tried; if the large one fails, the small
        // one stays on disk.
        return writePicture(*picture, smallSide, smallSide,
                            folder / EngineFiles::callerPath((fileName + ".png").c_str())) &&
               writePicture(*picture, largeWidth, largeHeight,
                            folder / EngineFiles::callerPath((fileName + "2.png").c_str()));
    }
    return false;
}

} // namespace PreviewPictures

} // namespace qmk::engine
