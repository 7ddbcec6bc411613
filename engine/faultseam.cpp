// The fault seam of the test variant of the engine library, with the exports that arm it. Never
// part of the shipped library: only the test variant's target compiles this file.

#include "engine/faultseam.h"

#include <atomic>
#include <mutex>

namespace qmk::engine::FaultSeam {

namespace {

std::mutex armMutex;
int armedOperation = 0;
int callsLeft = 0; // calls of the armed operation still to pass before the failing one
EngineFiles::FileError armedFault = EngineFiles::FileError::None;
bool fired = false;
std::atomic<int> lockWait{30000};

} // namespace

EngineFiles::FileError inject(Operation operation)
{
    std::lock_guard lock(armMutex);
    if (fired || armedOperation != static_cast<int>(operation))
        return EngineFiles::FileError::None;
    if (--callsLeft > 0)
        return EngineFiles::FileError::None;
    fired = true;
    return armedFault;
}

int lockWaitMilliseconds()
{
    return lockWait.load();
}

} // namespace qmk::engine::FaultSeam

using namespace qmk::engine;

extern "C" {

QMK_ENGINE_API int QmkEngineArmFault(int operation, int nth, int fault)
{
    using FileError = EngineFiles::FileError;
    const FileError faults[] = {FileError::None, FileError::NoSpace, FileError::AccessDenied,
                                FileError::InUse};
    std::lock_guard lock(FaultSeam::armMutex);
    FaultSeam::fired = false;
    const bool valid = nth >= 1 && fault >= 1 && fault <= 3 && operation >= 1 && operation <= 4;
    FaultSeam::armedOperation = valid ? operation : 0;
    FaultSeam::callsLeft = valid ? nth : 0;
    FaultSeam::armedFault = valid ? faults[fault] : FileError::None;
    return valid ? 1 : 0;
}

QMK_ENGINE_API int QmkEngineFaultFired(void)
{
    std::lock_guard lock(FaultSeam::armMutex);
    return FaultSeam::fired ? 1 : 0;
}

QMK_ENGINE_API void QmkEngineSetLockWait(int milliseconds)
{
    FaultSeam::lockWait.store(milliseconds < 0 ? 0 : milliseconds);
}

} // extern "C"
