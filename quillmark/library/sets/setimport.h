#pragma once

#include "common/records/mountrecord.h"
#include "quillmark/library/sets/archivehashes.h"
#include "quillmark/library/sets/skinset.h"

#include <QList>
#include <QStringList>

namespace quillmark {

class MountedSkins;
class SkinSetTable;

// Importing a shared set: its skins are found by SHA-256 among the mounted archives and the
// archives of a folder the user picks; the found archives that are not mounted are mounted as
// one change; the set is saved here under its name (a free one if taken) with the local file
// names, so that switching to it needs nothing more. What was not found is named by file and hero.
//
// locate() hashes and may take long: any thread, it touches neither the store nor the window.
// apply() runs on the store's thread; it opens `table` after the mounts (which make the record
// file on a fresh install).
class SetImport final
{
public:
    struct Located
    {
        // Per skin of the set, in order: the mounted row's file name, the folder archive's path,
        // or empty when not found.
        QStringList mountedFile;
        QStringList folderPath;
        QList<QByteArray> digest; // the whole SHA-256 of what was found
        bool stopped = false;
    };
    struct Result
    {
        QString savedAs;             // the name the set was saved under; empty when not saved
        QStringList alreadyMounted;  // file names
        QStringList mounted;         // file names mounted by the import
        QStringList refused;         // archives the engine refused, by file name
        QList<SkinSetEntry> missing; // not found, or refused
        QString error;               // the store's or the table's reason, when it failed
    };

    static Located locate(const SkinSet& set, const QList<qmk::MountRecord>& rows, const QString& folder,
                          const ArchiveHashes& hashes, const ArchiveHashes::Progress& progress = {},
                          const std::atomic_bool* stop = nullptr);
    static Result apply(MountedSkins& store, SkinSetTable& table, const SkinSet& set, const Located& found);

    // `name`, or "name (2)", "name (3)", ... whichever no saved set has.
    static QString freeName(const QString& name, const QStringList& taken);
};

} // namespace quillmark
