#pragma once

// The mounting engine's C interface. The mounting programs load the library at run time and
// resolve these functions by name; StartupMounts, UninstallSkins, EnableOperations and
// GetLastFailure came later, so callers treat them as optional (an older engine lacks them) and
// fall back to one StartupMount, UninstallSkin or EnableOperation per archive (and to an unknown
// reason).
//
// Texts are zero-terminated in the platform's narrow encoding: UTF-8 on POSIX, the ANSI code page
// on Windows. Every function returns 0 on null or empty arguments and touches nothing then.
//
// One writer of the list at a time, across processes: every export that reads and rewrites
// Game/ClientZips.txt holds an exclusive lock on the lock file Game/ClientZips.lock (flock on
// POSIX, LockFileEx on Windows) from the read to the rewrite, once per call however many archives
// it handles, so two programs calling the engine at once never lose each other's lines. The lock
// file is created on first use and stays; it is never a line of the list nor a name the exports
// accept. A call waits at most 30 s for another holder and then fails, changing nothing
// (QMK_FAILURE_LIST_BUSY). Where Game refuses to create the lock file (read-only), no writer with
// the caller's rights can replace the list either, and the call goes on without it.

#if defined(_WIN32)
#if defined(QMKENGINE_BUILD)
#define QMK_ENGINE_API __declspec(dllexport)
#else
#define QMK_ENGINE_API __declspec(dllimport)
#endif
#else
#define QMK_ENGINE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Why an archive of an export call failed, as GetLastFailure answers.
enum QmkFailure {
    QMK_FAILURE_NONE = 0,          // it did not fail (or there was no such call or archive)
    QMK_FAILURE_OTHER = 1,         // none of the reasons below
    QMK_FAILURE_NO_SPACE = 2,      // the disk holding Game is full
    QMK_FAILURE_ACCESS_DENIED = 3, // no permission, or Game, the list or the archive is read-only
    QMK_FAILURE_IN_USE = 4,        // another program (the game) holds the file open
    QMK_FAILURE_BAD_NAME = 5,      // the file name is not usable in Game (see UninstallSkins)
    QMK_FAILURE_NOT_A_SKIN = 6,    // not a readable ZIP with at least one entry, or a folder
    QMK_FAILURE_NAME_TAKEN = 7,    // a file of that name already lies in Game
    QMK_FAILURE_NOT_FOUND = 8,     // the archive, the game folder or its Game folder is missing
    QMK_FAILURE_LIST_BUSY = 9      // another process held the list's lock for the whole wait
};

// Why the calling thread's last export call failed for its archive number `index` (0 for the
// exports that take one archive): a QmkFailure. Each call of StartupMount(s), UninstallSkin(s)
// and EnableOperation(s) replaces the record of the previous one on that thread, QMK_FAILURE_NONE
// for every archive that succeeded; an index outside the last call's archives, or no call yet,
// answers QMK_FAILURE_NONE. Calls on other threads do not touch it.
QMK_ENGINE_API int GetLastFailure(int index);

// Places the archive at zipPath into gameDir/Game under its own file name and lists that name in
// gameDir/Game/ClientZips.txt. Returns 1 when mounted. Returns 0, with nothing changed, when the
// archive is missing, a folder, not a readable ZIP with at least one entry, when gameDir has no
// "Game" folder, or when a file of that name already lies in Game (it is never overwritten).
// On success it may leave a small and a large preview picture in
// <engine folder>/AvatarSkins/<file name>/<file name>.png and <file name>2.png. The pictures are
// decoded in memory; the engine does not use the callers' scratch folder <engine folder>/Testfolder.
QMK_ENGINE_API int StartupMount(const char* gameDir, const char* zipPath);

// StartupMount for many archives at once: zipPaths[0] .. zipPaths[count - 1], in that order. Each
// archive is placed in Game as StartupMount places it, then the archive list is read once, every
// placed name added in order, and the list rewritten once (flushed to disk before it replaces the
// old one). A crash in between leaves placed archives that the list does not name yet, never a
// listed archive that is missing or half-copied. results[i] receives what StartupMount would
// have returned for zipPaths[i] after the earlier ones (a second archive of the same file name is
// refused: the first one took the name); when the list cannot be written, every archive placed
// by this call is removed again and every result is 0. names, when not null, receives per archive
// its hero name as GetName gives it (empty for a refused one), valid until the next StartupMount
// or StartupMounts call. Returns how many results are 1. Returns 0 and changes nothing when
// zipPaths or results is null or count < 1 (results then untouched).
QMK_ENGINE_API int StartupMounts(const char* gameDir, const char* const* zipPaths, int count, int* results,
                                 const char** names);

// Hero name of the archive of the last successful StartupMount (or of the last archive mounted by
// StartupMounts): the Chinese title of the hero
// whose files the archive holds, the hero's internal name when it has no known title, or the
// archive's file name without extension when no hero was found. The text stays valid until the
// next successful StartupMount or StartupMounts. Empty before any.
QMK_ENGINE_API const char* GetName();

// Removes gameDir/Game/<fileName> and its line in the archive list. Returns 1 when both are gone
// afterwards (also when one or both were gone already), 0 when they could not be removed.
// An archive that cannot be deleted (the game holds it open) keeps its line: the list is put back
// as it was and the call answers 0.
QMK_ENGINE_API int UninstallSkin(const char* gameDir, const char* fileName);

// UninstallSkin for many archives at once: fileNames[0] .. fileNames[count - 1], each a file name
// as UninstallSkin takes it. The archive list is read once, every accepted name's line removed,
// and the list rewritten once and flushed to disk (the new list and its name) before any archive
// is deleted, so an archive is never deleted while the list on disk still names it, and a crash
// in between leaves unlisted archives, never listed missing ones. An archive that then cannot be
// deleted (the game holds it open) gets its line back: the list is rewritten once more, exactly
// as it was except for the lines of the archives that are gone (byte for byte as before when
// none is). results[i] receives what UninstallSkin(gameDir, fileNames[i]) would have returned:
// 0 for a name it refuses (null, empty, a path, "..", ":", a control character, the list's own
// name or its lock file's, ClientZips.lock, in any letter case; such a name's lines stay listed),
// for a folder of that name, for an archive that cannot be deleted, and for a listed name when
// the list cannot be written (its archive then stays); 1 otherwise. A name given twice gets the
// same result twice. Returns how many results are 1. Changes no file and returns 0 when
// fileNames or results is null or count < 1 (results then untouched), and when gameDir is null,
// empty or not a folder (every result 0).
QMK_ENGINE_API int UninstallSkins(const char* gameDir, const char* const* fileNames, int count, int* results);

// on != 0 lists fileName as a line of the archive list, on == 0 removes every line equal to it;
// the archive itself stays. Returns 1 when done or already so; 0 when the list cannot be written,
// or, for on != 0, when gameDir/Game/<fileName> is missing.
QMK_ENGINE_API int EnableOperation(const char* gameDir, const char* fileName, int on);

// EnableOperation for many archives at once: fileNames[i] is listed when on[i] != 0 and unlisted
// when on[i] == 0, for i = 0 .. count - 1 in that order. The archive list is read once, every
// change made in order, and the list rewritten once (flushed to disk before it replaces the old
// one). results[i] receives what EnableOperation(gameDir, fileNames[i], on[i]) would have returned
// after the earlier ones: 0 for a refused name (as UninstallSkins refuses names) and, for on[i] !=
// 0, for an archive missing from Game. When the list cannot be read (or its lock not taken),
// every result is 0; when it cannot be written, it stays as it was, and results[i] is 1 only for
// an accepted archive whose wished state that list already holds. Returns how many results are
// 1. Returns 0 and changes nothing when fileNames, on or results is null or count < 1 (results
// then untouched).
QMK_ENGINE_API int EnableOperations(const char* gameDir, const char* const* fileNames, const int* on,
                                    int count, int* results);

#ifdef __cplusplus
}
#endif
