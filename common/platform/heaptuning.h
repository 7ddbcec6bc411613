#pragma once

namespace qmk {

// Lets the C heap keep and reuse large blocks (up to 32 MB each) instead of mapping fresh pages
// for every one and handing them back on release. A program that builds multi-megabyte texts over
// and over (a downloaded page, its serialization, its decoded copy) otherwise pays a page fault
// for every fresh 4 KB page of each, which costs more than the parse itself on a virtual machine.
// The price is that up to 64 MB of freed memory stays with the process. Call once, first thing in
// main(); on platforms whose heap already works this way it does nothing.
void keepLargeHeapBlocks();

} // namespace qmk
