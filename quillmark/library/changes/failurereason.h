#pragma once

#include <QString>

namespace quillmark {

// Why a file step of a change failed, in words a player understands: the one place that turns
// an error number and what the file system looks like afterwards into a reason. The reason is
// the true one: no room (with the MB needed and free), a read-only folder or file, a file in use,
// a name that cannot be used; else the system's own words.
namespace FailureReason {
enum class Place {
    Holding, // the holding folder in RunDir, where removed archives are kept for undo
    Game,    // the game's Game folder
    RunDir,  // the program's folder (the record file)
};
// `error` is the portable errno value of the failed step on `path`; `neededBytes` what the step
// had to write (0: unknown).
QString of(int error, Place place, const QString& path, qint64 neededBytes = 0);
// The reason a held copy of `neededBytes` could not be made: the holding folder's disk is full.
QString holdingFull(qint64 neededBytes);
// Megabytes as the reasons show them, rounded up (1 byte needs 1 MB).
qint64 megabytes(qint64 bytes);
} // namespace FailureReason

} // namespace quillmark
