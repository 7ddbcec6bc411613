#include "engine/qmkengine.h"

#include "engine/archivelist.h"
#include "engine/enginefiles.h"
#include "engine/enginetext.h"
#include "engine/herotitles.h"
#include "engine/previewpictures.h"
#include "engine/skinarchive.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

using namespace qmk::engine;

namespace fs = std::filesystem;

namespace {

constexpr const char* gameFolderName = "Game";
constexpr const char* listFileName = "ClientZips.txt";
constexpr const char* picturesFolderName = "AvatarSkins";

std::mutex nameMutex;
std::string lastName;
// The hero names of the last StartupMounts call, one per archive given (empty: not mounted).
std::vector<std::string> lastNames;

bool isGiven(const char* text)
{
    return text && *text;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// A bare file name of an archive in Game: no separator, no "..", no control characters (a line
// break in a name would split its line in the archive list), no ":" (on Windows a drive-relative
// path or an alternate data stream, which would point outside Game), and never the archive list
// itself, in any letter case and also with the trailing dots or spaces that Windows drops from a
// name, so that no export can delete the list or list it in itself. A name of only dots and
// spaces names the folder itself on Windows and is refused too.
bool isPlainFileName(std::string_view name)
{
    if (name.empty() || name.find("..") != std::string_view::npos)
        return false;
    for (const char c : name) {
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    const size_t kept = name.find_last_not_of(". ");
    return kept != std::string_view::npos && !equalsIgnoringAsciiCase(name.substr(0, kept + 1), listFileName);
}

bool isFolder(const fs::path& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool isRegularFile(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Whether anything at all lies at `path`, a dangling link included.
bool occupied(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    return status.type() != fs::file_type::not_found || (ec && ec != std::errc::no_such_file_or_directory);
}

// The archive list of a game folder and the list line of a file name, when both are usable.
struct Target
{
    fs::path gameFolder;
    fs::path archive;
    std::string line;
};

std::optional<Target> targetOf(const char* gameDir, const char* fileName)
{
    if (!isGiven(gameDir) || !isGiven(fileName) || !isPlainFileName(fileName))
        return std::nullopt;
    const fs::path root = EngineFiles::callerPath(gameDir);
    if (!isFolder(root))
        return std::nullopt;
    std::optional<std::string> line = EngineText::toListEncoding(fileName);
    if (!line)
        return std::nullopt;
    const fs::path gameFolder = root / gameFolderName;
    return Target{gameFolder, gameFolder / EngineFiles::callerPath(fileName), std::move(*line)};
}

// Lists or unlists a line. True when the list holds the wished state afterwards.
bool setListed(const fs::path& gameFolder, const std::string& line, bool listed)
{
    std::optional<ArchiveList> list = ArchiveList::read(gameFolder / listFileName);
    if (!list)
        return false;
    const bool changed = listed ? list->add(line) : list->remove(line);
    return !changed || list->save();
}

// Deletes the archive of a target whose line is gone. 1 when nothing lies there afterwards.
int deleteArchive(const fs::path& archive)
{
    if (!occupied(archive))
        return 1;
    if (isFolder(archive))
        return 0; // not an archive this engine placed
    std::error_code ec;
    return fs::remove(archive, ec) && !ec ? 1 : 0;
}

std::string heroNameOf(const SkinArchive& archive, const fs::path& zip)
{
    std::vector<std::string> names;
    names.reserve(archive.entries().size());
    for (const SkinArchive::Entry& entry : archive.entries())
        names.push_back(entry.name);
    const std::string hero = HeroTitles::heroOfEntries(names);
    if (hero.empty())
        return EngineFiles::narrowName(zip.stem());
    const std::string_view title = HeroTitles::titleOf(hero);
    return title.empty() ? hero : EngineText::fromUtf8(title);
}

// An archive copied into Game under its own name, not yet listed.
struct Placed
{
    Target target;
    SkinArchive archive;
    fs::path zip;
    std::string fileName;
};

// Copies the archive at zipPath into Game under a temporary name first, so the game never sees a
// half-copied archive, then moves it in place without ever replacing a file that appeared in the
// meantime. Nothing when the archive or the game folder is not usable, or the name is taken.
std::optional<Placed> place(const char* gameDir, const char* zipPath)
{
    if (!isGiven(gameDir) || !isGiven(zipPath))
        return std::nullopt;
    fs::path zip = EngineFiles::callerPath(zipPath);
    if (!isRegularFile(zip))
        return std::nullopt;
    std::string fileName = EngineFiles::narrowName(zip.filename());
    std::optional<Target> target = targetOf(gameDir, fileName.c_str());
    if (!target || !isFolder(target->gameFolder) || occupied(target->archive))
        return std::nullopt;
    std::optional<SkinArchive> archive = SkinArchive::open(zip);
    if (!archive)
        return std::nullopt;
    const fs::path temporary = target->gameFolder / EngineFiles::temporaryName(".mount-");
    if (!EngineFiles::copyToNew(zip, temporary))
        return std::nullopt;
    if (!EngineFiles::renameToNew(temporary, target->archive)) {
        std::error_code ec;
        fs::remove(temporary, ec);
        return std::nullopt;
    }
    return Placed{std::move(*target), std::move(*archive), std::move(zip), std::move(fileName)};
}

} // namespace

extern "C" {

QMK_ENGINE_API int StartupMount(const char* gameDir, const char* zipPath)
{
    int result = 0;
    StartupMounts(gameDir, &zipPath, 1, &result, nullptr);
    return result;
}

QMK_ENGINE_API int StartupMounts(const char* gameDir, const char* const* zipPaths, int count, int* results,
                                 const char** names)
{
    if (!zipPaths || !results || count < 1)
        return 0;
    std::fill(results, results + count, 0);
    std::vector<std::optional<Placed>> placed(static_cast<size_t>(count));
    std::optional<fs::path> gameFolder;
    for (int i = 0; i < count; ++i) {
        placed[i] = place(gameDir, zipPaths[i]);
        if (placed[i])
            gameFolder = placed[i]->target.gameFolder;
    }
    std::vector<std::string> heroNames(static_cast<size_t>(count));
    int mounted = 0;
    int lastMounted = -1;
    if (gameFolder) {
        // One rewrite of the list for every archive placed, in the order given. Without it the
        // placed archives go again: an archive in Game that the list does not name is a mount
        // that did not happen.
        std::optional<ArchiveList> list = ArchiveList::read(*gameFolder / listFileName);
        bool changed = false;
        if (list) {
            for (const std::optional<Placed>& p : placed)
                changed = (p && list->add(p->target.line)) || changed;
        }
        const bool listed = list && (!changed || list->save());
        const fs::path engineFolder = EngineFiles::engineFolder();
        for (int i = 0; i < count; ++i) {
            if (!placed[i])
                continue;
            if (!listed) {
                std::error_code ec;
                fs::remove(placed[i]->target.archive, ec);
                continue;
            }
            // The pictures are a courtesy: a mount stands without them.
            if (!engineFolder.empty())
                PreviewPictures::write(placed[i]->archive,
                                       engineFolder / picturesFolderName /
                                           EngineFiles::callerPath(placed[i]->fileName.c_str()),
                                       placed[i]->fileName);
            heroNames[i] = heroNameOf(placed[i]->archive, placed[i]->zip);
            results[i] = 1;
            ++mounted;
            lastMounted = i;
        }
    }

    std::lock_guard lock(nameMutex);
    if (lastMounted >= 0)
        lastName = heroNames[static_cast<size_t>(lastMounted)];
    lastNames = std::move(heroNames);
    if (names) {
        for (int i = 0; i < count; ++i)
            names[i] = lastNames[static_cast<size_t>(i)].c_str();
    }
    return mounted;
}

QMK_ENGINE_API const char* GetName()
{
    std::lock_guard lock(nameMutex);
    return lastName.c_str();
}

QMK_ENGINE_API int UninstallSkin(const char* gameDir, const char* fileName)
{
    const std::optional<Target> target = targetOf(gameDir, fileName);
    if (!target)
        return 0;
    // Unlist first: if the archive then cannot be deleted, the game merely stops loading it.
    if (isFolder(target->gameFolder) && !setListed(target->gameFolder, target->line, false))
        return 0;
    return deleteArchive(target->archive);
}

QMK_ENGINE_API int UninstallSkins(const char* gameDir, const char* const* fileNames, int count, int* results)
{
    if (!fileNames || !results || count < 1)
        return 0;
    std::fill(results, results + count, 0);
    std::vector<std::optional<Target>> targets(static_cast<size_t>(count));
    std::unordered_set<std::string> lines;
    for (int i = 0; i < count; ++i) {
        targets[i] = targetOf(gameDir, fileNames[i]);
        if (targets[i])
            lines.insert(targets[i]->line);
    }
    if (lines.empty())
        return 0;

    // Unlist first, all at once, and make the new list durable: only then may archives go.
    const fs::path gameFolder = (*std::find_if(targets.begin(), targets.end(), [](const auto& t) {
                                    return t.has_value();
                                }))->gameFolder;
    std::unordered_set<std::string> stillListed;
    if (isFolder(gameFolder)) {
        std::optional<ArchiveList> list = ArchiveList::read(gameFolder / listFileName);
        if (!list)
            return 0;
        std::unordered_set<std::string> unlisted = list->removeAll(lines);
        if (!unlisted.empty() && !(list->save() && EngineFiles::syncFolder(gameFolder)))
            stillListed = std::move(unlisted);
    }

    int removed = 0;
    for (int i = 0; i < count; ++i) {
        if (!targets[i] || stillListed.count(targets[i]->line) != 0)
            continue;
        results[i] = deleteArchive(targets[i]->archive);
        removed += results[i];
    }
    return removed;
}

QMK_ENGINE_API int EnableOperation(const char* gameDir, const char* fileName, int on)
{
    const std::optional<Target> target = targetOf(gameDir, fileName);
    if (!target)
        return 0;
    if (on) {
        if (!isRegularFile(target->archive))
            return 0;
        return setListed(target->gameFolder, target->line, true) ? 1 : 0;
    }
    if (!isFolder(target->gameFolder))
        return 1; // no game archives, so nothing is listed
    return setListed(target->gameFolder, target->line, false) ? 1 : 0;
}

} // extern "C"
