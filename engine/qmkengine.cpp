#include "engine/qmkengine.h"

#include "engine/archivelist.h"
#include "engine/enginefiles.h"
#include "engine/enginetext.h"
#include "engine/faultseam.h"
#include "engine/herotitles.h"
#include "engine/listlock.h"
#include "engine/previewpictures.h"
#include "engine/skinarchive.h"

#include <algorithm>
#include <fstream>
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

using EngineFiles::FileError;

std::mutex nameMutex;
std::string lastName;
// The hero names of the last StartupMounts call, one per archive given (empty: not mounted).
std::vector<std::string> lastNames;
// Per archive of the calling thread's last export call: why it failed (QMK_FAILURE_NONE if not).
thread_local std::vector<int> lastFailures;

// Starts the failure record of an export call of `count` archives, each QMK_FAILURE_NONE.
std::vector<int>& recordCall(int count)
{
    lastFailures.assign(static_cast<size_t>(std::max(count, 0)), QMK_FAILURE_NONE);
    return lastFailures;
}

int failureOf(FileError error)
{
    switch (error) {
    case FileError::None:
    case FileError::Other:
        return QMK_FAILURE_OTHER;
    case FileError::NoSpace:
        return QMK_FAILURE_NO_SPACE;
    case FileError::AccessDenied:
        return QMK_FAILURE_ACCESS_DENIED;
    case FileError::InUse:
        return QMK_FAILURE_IN_USE;
    case FileError::Exists:
        return QMK_FAILURE_NAME_TAKEN;
    case FileError::NotFound:
        return QMK_FAILURE_NOT_FOUND;
    case FileError::TimedOut:
        return QMK_FAILURE_LIST_BUSY;
    }
    return QMK_FAILURE_OTHER;
}

// The reason of the file layer's last failure on this thread.
int fileFailure()
{
    return failureOf(EngineFiles::lastError());
}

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
// itself or its lock file, in any letter case and also with the trailing dots or spaces that
// Windows drops from a name, so that no export can delete the list or list it in itself. A name
// of only dots and spaces names the folder itself on Windows and is refused too.
bool isPlainFileName(std::string_view name)
{
    if (name.empty() || name.find("..") != std::string_view::npos)
        return false;
    for (const char c : name) {
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    const size_t kept = name.find_last_not_of(". ");
    if (kept == std::string_view::npos)
        return false;
    const std::string_view meant = name.substr(0, kept + 1);
    return !equalsIgnoringAsciiCase(meant, listFileName) &&
           !equalsIgnoringAsciiCase(meant, ListLock::fileName);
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

// Nothing, with the reason in `failure`, when the game folder is missing or the name not usable.
std::optional<Target> targetOf(const char* gameDir, const char* fileName, int& failure)
{
    if (!isGiven(gameDir) || !isGiven(fileName) || !isPlainFileName(fileName)) {
        failure = isGiven(gameDir) ? QMK_FAILURE_BAD_NAME : QMK_FAILURE_NOT_FOUND;
        return std::nullopt;
    }
    const fs::path root = EngineFiles::callerPath(gameDir);
    if (!isFolder(root)) {
        failure = QMK_FAILURE_NOT_FOUND;
        return std::nullopt;
    }
    std::optional<std::string> line = EngineText::toListEncoding(fileName);
    if (!line) {
        failure = QMK_FAILURE_BAD_NAME;
        return std::nullopt;
    }
    const fs::path gameFolder = root / gameFolderName;
    return Target{gameFolder, gameFolder / EngineFiles::callerPath(fileName), std::move(*line)};
}

// The first target of a call; every target of one call lies in the same game folder.
template <typename Targets> const Target* firstTarget(const Targets& targets)
{
    const auto found =
        std::find_if(targets.begin(), targets.end(), [](const auto& t) { return t.has_value(); });
    return found == targets.end() ? nullptr : &**found;
}

// Deletes the archive of a target whose line is gone. 1 when nothing lies there afterwards;
// 0 with the reason in `failure` otherwise.
int deleteArchive(const fs::path& archive, int& failure)
{
    if (!occupied(archive))
        return 1;
    if (isFolder(archive)) {
        failure = QMK_FAILURE_NOT_A_SKIN; // not an archive this engine placed
        return 0;
    }
    if (EngineFiles::removeFile(archive))
        return 1;
    failure = fileFailure();
    return 0;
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

// Why a file that SkinArchive refused was refused: unreadable, or no skin archive.
int refusalOf(const fs::path& zip)
{
    std::ifstream in(zip, std::ios::binary);
    return in.is_open() ? QMK_FAILURE_NOT_A_SKIN : QMK_FAILURE_ACCESS_DENIED;
}

// Copies the archive at zipPath into Game under a temporary name first, so the game never sees a
// half-copied archive, then moves it in place without ever replacing a file that appeared in the
// meantime. Nothing, with the reason in `failure`, when the archive or the game folder is not
// usable, the name is taken or the copy fails.
std::optional<Placed> place(const char* gameDir, const char* zipPath, int& failure)
{
    failure = QMK_FAILURE_NOT_FOUND;
    if (!isGiven(gameDir) || !isGiven(zipPath))
        return std::nullopt;
    fs::path zip = EngineFiles::callerPath(zipPath);
    if (!isRegularFile(zip)) {
        failure = isFolder(zip) ? QMK_FAILURE_NOT_A_SKIN : QMK_FAILURE_NOT_FOUND;
        return std::nullopt;
    }
    std::string fileName = EngineFiles::narrowName(zip.filename());
    std::optional<Target> target = targetOf(gameDir, fileName.c_str(), failure);
    if (!target || !isFolder(target->gameFolder))
        return std::nullopt;
    if (occupied(target->archive)) {
        failure = QMK_FAILURE_NAME_TAKEN;
        return std::nullopt;
    }
    std::optional<SkinArchive> archive = SkinArchive::open(zip);
    if (!archive) {
        failure = refusalOf(zip);
        return std::nullopt;
    }
    const fs::path temporary = target->gameFolder / EngineFiles::temporaryName(".mount-");
    if (!EngineFiles::copyToNew(zip, temporary)) {
        failure = fileFailure();
        return std::nullopt;
    }
    if (!EngineFiles::renameToNew(temporary, target->archive)) {
        failure = fileFailure();
        std::error_code ec;
        fs::remove(temporary, ec);
        return std::nullopt;
    }
    failure = QMK_FAILURE_NONE;
    return Placed{std::move(*target), std::move(*archive), std::move(zip), std::move(fileName)};
}

// Lists every placed archive's name, in order, with one locked read and rewrite of the list.
// QMK_FAILURE_NONE when the list names them all afterwards; else why not (the list unchanged).
int listPlaced(const fs::path& gameFolder, const std::vector<std::optional<Placed>>& placed)
{
    const ListLock lock(gameFolder, FaultSeam::lockWaitMilliseconds());
    if (!lock.held())
        return failureOf(lock.error());
    std::optional<ArchiveList> list = ArchiveList::read(gameFolder / listFileName);
    if (!list)
        return fileFailure();
    bool changed = false;
    for (const std::optional<Placed>& p : placed)
        changed = (p && list->add(p->target.line)) || changed;
    return !changed || list->save() ? QMK_FAILURE_NONE : fileFailure();
}

// Sets the failure of every accepted target to `failure`.
void failTargets(const std::vector<std::optional<Target>>& targets, std::vector<int>& failures, int failure)
{
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i])
            failures[i] = failure;
    }
}

} // namespace

extern "C" {

QMK_ENGINE_API int GetLastFailure(int index)
{
    return index >= 0 && static_cast<size_t>(index) < lastFailures.size()
               ? lastFailures[static_cast<size_t>(index)]
               : QMK_FAILURE_NONE;
}

QMK_ENGINE_API int StartupMount(const char* gameDir, const char* zipPath)
{
    int result = 0;
    StartupMounts(gameDir, &zipPath, 1, &result, nullptr);
    return result;
}

QMK_ENGINE_API int StartupMounts(const char* gameDir, const char* const* zipPaths, int count, int* results,
                                 const char** names)
{
    std::vector<int>& failures = recordCall(zipPaths && results ? count : 0);
    if (!zipPaths || !results || count < 1)
        return 0;
    std::fill(results, results + count, 0);
    std::vector<std::optional<Placed>> placed(static_cast<size_t>(count));
    std::optional<fs::path> gameFolder;
    for (int i = 0; i < count; ++i) {
        placed[i] = place(gameDir, zipPaths[i], failures[i]);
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
        const int listFailure = listPlaced(*gameFolder, placed);
        const fs::path engineFolder = EngineFiles::engineFolder();
        for (int i = 0; i < count; ++i) {
            if (!placed[i])
                continue;
            if (listFailure != QMK_FAILURE_NONE) {
                EngineFiles::removeFile(placed[i]->target.archive);
                failures[i] = listFailure;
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
    int result = 0;
    UninstallSkins(gameDir, &fileName, 1, &result);
    return result;
}

QMK_ENGINE_API int UninstallSkins(const char* gameDir, const char* const* fileNames, int count, int* results)
{
    std::vector<int>& failures = recordCall(fileNames && results ? count : 0);
    if (!fileNames || !results || count < 1)
        return 0;
    std::fill(results, results + count, 0);
    std::vector<std::optional<Target>> targets(static_cast<size_t>(count));
    std::unordered_set<std::string> lines;
    for (int i = 0; i < count; ++i) {
        targets[i] = targetOf(gameDir, fileNames[i], failures[i]);
        if (targets[i])
            lines.insert(targets[i]->line);
    }
    if (lines.empty())
        return 0;

    // Unlist first, all at once, and make the new list durable: only then may archives go. The
    // lock stays held until a line is put back for an archive that could not be deleted.
    const fs::path gameFolder = firstTarget(targets)->gameFolder;
    std::optional<ListLock> lock;
    std::optional<ArchiveList> before;
    std::unordered_set<std::string> unlisted;
    std::unordered_set<std::string> stillListed;
    int listFailure = QMK_FAILURE_NONE;
    if (isFolder(gameFolder)) {
        lock.emplace(gameFolder, FaultSeam::lockWaitMilliseconds());
        std::optional<ArchiveList> list;
        if (lock->held())
            list = ArchiveList::read(gameFolder / listFileName);
        if (!list) {
            failTargets(targets, failures, lock->held() ? fileFailure() : failureOf(lock->error()));
            return 0;
        }
        before = *list;
        unlisted = list->removeAll(lines);
        if (!unlisted.empty()) {
            const bool saved = list->save();
            if (!saved || !EngineFiles::syncFolder(gameFolder)) {
                // Not durable: the archives stay, and so do their lines.
                listFailure = fileFailure();
                if (saved)
                    before->save();
                stillListed = std::move(unlisted);
                unlisted.clear();
            }
        }
    }

    int removed = 0;
    std::unordered_set<std::string> keep; // unlisted, but the archive is still there
    for (int i = 0; i < count; ++i) {
        if (!targets[i])
            continue;
        if (stillListed.count(targets[i]->line) != 0) {
            failures[i] = listFailure;
            continue;
        }
        results[i] = deleteArchive(targets[i]->archive, failures[i]);
        removed += results[i];
        // A folder of that name was never a loadable archive: its line stays gone.
        if (results[i] == 0 && unlisted.count(targets[i]->line) != 0 && !isFolder(targets[i]->archive))
            keep.insert(targets[i]->line);
    }
    if (!keep.empty()) {
        // Not half-removed: the list as it was, less the lines of the archives that are gone. If
        // even this write fails, the archive stays unlisted, which the game survives.
        std::unordered_set<std::string> gone;
        for (const std::string& line : unlisted) {
            if (keep.count(line) == 0)
                gone.insert(line);
        }
        before->removeAll(gone);
        before->save();
    }
    return removed;
}

QMK_ENGINE_API int EnableOperation(const char* gameDir, const char* fileName, int on)
{
    int result = 0;
    EnableOperations(gameDir, &fileName, &on, 1, &result);
    return result;
}

QMK_ENGINE_API int EnableOperations(const char* gameDir, const char* const* fileNames, const int* on,
                                    int count, int* results)
{
    std::vector<int>& failures = recordCall(fileNames && on && results ? count : 0);
    if (!fileNames || !on || !results || count < 1)
        return 0;
    std::fill(results, results + count, 0);
    std::vector<std::optional<Target>> targets(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        targets[i] = targetOf(gameDir, fileNames[i], failures[i]);
    const Target* first = firstTarget(targets);
    if (!first)
        return 0;
    const fs::path gameFolder = first->gameFolder;
    if (!isFolder(gameFolder)) {
        // No game archives, so nothing is listed: every switch off holds, none on can.
        int done = 0;
        for (int i = 0; i < count; ++i) {
            if (targets[i] && on[i])
                failures[i] = QMK_FAILURE_NOT_FOUND;
            else if (targets[i])
                done += results[i] = 1;
        }
        return done;
    }

    const ListLock lock(gameFolder, FaultSeam::lockWaitMilliseconds());
    std::optional<ArchiveList> list;
    if (lock.held())
        list = ArchiveList::read(gameFolder / listFileName);
    if (!list) {
        failTargets(targets, failures, lock.held() ? fileFailure() : failureOf(lock.error()));
        return 0;
    }
    const ArchiveList before = *list;
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        if (targets[i] && on[i] && !isRegularFile(targets[i]->archive)) {
            failures[i] = isFolder(targets[i]->archive) ? QMK_FAILURE_NOT_A_SKIN : QMK_FAILURE_NOT_FOUND;
            targets[i].reset();
        }
        if (targets[i])
            changed = (on[i] ? list->add(targets[i]->line) : list->remove(targets[i]->line)) || changed;
    }
    const bool written = !changed || list->save();
    const int writeFailure = written ? QMK_FAILURE_NONE : fileFailure();
    int done = 0;
    for (int i = 0; i < count; ++i) {
        if (!targets[i])
            continue;
        // Unwritten, the list is as it was: what it already held counts as done.
        if (written || before.contains(targets[i]->line) == (on[i] != 0))
            done += results[i] = 1;
        else
            failures[i] = writeFailure;
    }
    return done;
}

} // extern "C"
