#pragma once

// The mounting engine's C interface. The mounting programs load the library at run time and
// resolve these functions by name; StartupMounts and UninstallSkins came later, so callers treat
// them as optional (an older engine lacks them) and fall back to one StartupMount or UninstallSkin
// per archive.
//
// Texts are zero-terminated in the platform's narrow encoding: UTF-8 on POSIX, the ANSI code page
// on Windows. Every function returns 0 on null or empty arguments and touches nothing then.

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
QMK_ENGINE_API int UninstallSkin(const char* gameDir, const char* fileName);

// UninstallSkin for many archives at once: fileNames[0] .. fileNames[count - 1], each a file name
// as UninstallSkin takes it. The archive list is read once, every accepted name's line removed,
// and the list rewritten once and flushed to disk (the new list and its name) before any archive
// is deleted, so an archive is never deleted while the list on disk still names it, and a crash
// in between leaves unlisted archives, never listed missing ones. results[i] receives what
// UninstallSkin(gameDir, fileNames[i]) would have returned: 0 for a name it refuses (null,
// empty, a path, "..", ":", a control character, the list's own name in any letter case; such
// a name's lines stay listed), for a folder of that name, for an archive that cannot be deleted,
// and for a listed name when the list cannot be written (its archive then stays); 1 otherwise.
// A name given twice gets the same result twice. Returns how many results are 1. Changes no
// file and returns 0 when fileNames or results is null or count < 1 (results then untouched),
// and when gameDir is null, empty or not a folder (every result 0).
QMK_ENGINE_API int UninstallSkins(const char* gameDir, const char* const* fileNames, int count, int* results);

// on != 0 lists fileName as a line of the archive list, on == 0 removes every line equal to it;
// the archive itself stays. Returns 1 when done or already so; 0 when the list cannot be written,
// or, for on != 0, when gameDir/Game/<fileName> is missing.
QMK_ENGINE_API int EnableOperation(const char* gameDir, const char* fileName, int on);

#ifdef __cplusplus
}
#endif
