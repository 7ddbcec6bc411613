#include "common/platform/heaptuning.h"

#include <cstdlib> // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qmk {

void keepLargeHeapBlocks()
{
#if defined(__GLIBC__)
    // Blocks below the threshold come from the heap (and are reused there) rather than from a
    // mapping of their own; the heap's top is given back only once this much of it is free.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

} // namespace qmk
