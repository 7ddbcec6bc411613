#include "common/platform/heaptuning.h"

namespace qmk {

// The Windows heap keeps freed blocks of this size in its own free lists already.
void keepLargeHeapBlocks() {}

} // namespace qmk
