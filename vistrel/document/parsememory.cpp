/*
 * Supplies the arena's path for requests that do not fit the current block, and the program's
 * single shelf of reusable scratches.
 */
#include "vistrel/document/parsememory.h"

namespace vistrel {

void* ParseArena::takeSlow(size_t size)
{
    if (size > BlockSize / 4) {
        void* big = std::malloc(size);
        if (big)
            m_large.push_back(big);
        return big;
    }
    // A null m_next means there is no block yet; after a reset, blocks kept from earlier parses
    // are walked again before another is allocated.
    const size_t next = m_next ? m_current + 1 : 0;
    if (next >= m_blocks.size()) {
        char* block = static_cast<char*>(std::malloc(BlockSize));
        if (!block)
            return nullptr;
        m_blocks.push_back(block);
    }
    m_current = next;
    m_next = m_blocks[m_current] + size;
    m_end = m_blocks[m_current] + BlockSize;
    return m_blocks[m_current];
}

ScratchShelf& scratchShelf()
{
    static ScratchShelf* const shelf = new ScratchShelf;
    return *shelf;
}

} // namespace vistrel
