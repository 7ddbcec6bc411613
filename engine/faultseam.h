#pragma once

#include "engine/enginefiles.h"
#include "engine/qmkengine.h"

namespace qmk::engine {

// A seam under the engine's file operations that makes the Nth write, rename, delete or copy fail
// as a full disk, a denied access or a file held by another program would. It exists only in the
// test variant of the library (built with QMKENGINE_FAULTS, see faultseam.cpp for its test-only
// exports); in the shipped library every check is a constant that the compiler drops.
namespace FaultSeam {

// The operations a fault can be armed for. The numbers are those of the test-only exports.
enum class Operation {
    Write = 1,  // creating, writing and flushing the list's temporary file
    Rename = 2, // placing an archive under its name, replacing the list
    Remove = 3, // deleting an archive
    Copy = 4,   // copying an archive into Game
};

#if defined(QMKENGINE_FAULTS)
// The fault for this call of `operation`: FileError::None unless it is the armed one.
EngineFiles::FileError inject(Operation operation);
// How long a call waits for the list's lock, in milliseconds.
int lockWaitMilliseconds();
#else
constexpr EngineFiles::FileError inject(Operation)
{
    return EngineFiles::FileError::None;
}
constexpr int lockWaitMilliseconds()
{
    return 30000;
}
#endif

} // namespace FaultSeam

} // namespace qmk::engine

// The test-only exports of the test variant (defined in faultseam.cpp; absent from the shipped
// library, whose callers never resolve them).
extern "C" {
// Arms one fault: the nth call (counted from 1) of `operation` (a FaultSeam::Operation) from now
// on fails with `fault`: 1 no space, 2 access denied, 3 in use. nth < 1, fault 0 or an unknown
// operation disarms. Returns 1 when armed. One fault at a time, for every thread.
QMK_ENGINE_API int QmkEngineArmFault(int operation, int nth, int fault);
// 1 when the armed fault has struck since it was armed, else 0.
QMK_ENGINE_API int QmkEngineFaultFired(void);
// Sets how long a call waits for the list's lock (the shipped library waits 30 s).
QMK_ENGINE_API void QmkEngineSetLockWait(int milliseconds);
}
