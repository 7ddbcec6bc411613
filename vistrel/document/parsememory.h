#pragma once

// The memory of the HTML parse: an arena for the parser's nodes and the buffers the document text
// is written to, kept from one page to the next.

#include <QtGlobal>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vistrel {

// Hands out the parser's memory from large blocks that are kept from one parse to the next; the
// parser makes about one allocation per two bytes of a page, so the common case is a pointer bump.
class ParseArena
{
public:
    static constexpr size_t BlockSize = size_t(1) << 20;
    // Blocks kept for the next parse; what a larger page needed beyond this is given back.
    static constexpr size_t KeptBlocks = 64;

    ~ParseArena()
    {
        reset();
        for (char* block : m_blocks)
            std::free(block);
    }

    static void* allocate(void* self, size_t size)
    {
        auto* arena = static_cast<ParseArena*>(self);
        size = size == 0 ? 16 : (size + 15) & ~size_t(15);
        if (size <= size_t(arena->m_end - arena->m_next)) {
            void* p = arena->m_next;
            arena->m_next += size;
            return p;
        }
        return arena->takeSlow(size);
    }
    static void release(void*, void*) {}

    void reset()
    {
        for (void* big : m_large)
            std::free(big);
        m_large.clear();
        while (m_blocks.size() > KeptBlocks) {
            std::free(m_blocks.back());
            m_blocks.pop_back();
        }
        m_current = 0;
        m_next = m_blocks.empty() ? nullptr : m_blocks.front();
        m_end = m_blocks.empty() ? nullptr : m_blocks.front() + BlockSize;
    }

private:
    // A request larger than a quarter block gets memory of its own; otherwise the next block. Kept
    // out of line, so the common case above is a leaf function that saves no registers.
    Q_NEVER_INLINE void* takeSlow(size_t size);

    std::vector<char*> m_blocks;
    std::vector<void*> m_large;
    size_t m_current = 0;
    // The free part of the current block; null before the first block.
    char* m_next = nullptr;
    char* m_end = nullptr;
};

// The largest text buffer kept for the next page.
inline constexpr size_t KeptTextBuffer = size_t(32) << 20;

// The memory of one parse: the parser's arena and the buffer the text is written to. A page's
// tree and text take tens of megabytes, and fresh memory of that size costs a page fault per
// 4 KiB; scratches are kept for the next parse on whatever thread it runs (a worker thread that
// has been idle a while is ended by its pool, and memory of its own would go with it).
struct ParseScratch
{
    ParseArena arena;
    std::string out;
    // The text of the parts written on other threads, in order.
    std::vector<std::string> parts;
};

// Scratches not in use, the one used last on top (its memory is the likeliest still in a cache).
// One per parse that runs at the same time is made, and kept.
class ScratchShelf
{
public:
    std::unique_ptr<ParseScratch> take()
    {
        std::lock_guard lock(m_mutex);
        if (m_free.empty())
            return std::make_unique<ParseScratch>();
        std::unique_ptr<ParseScratch> scratch = std::move(m_free.back());
        m_free.pop_back();
        return scratch;
    }
    void give(std::unique_ptr<ParseScratch> scratch)
    {
        std::lock_guard lock(m_mutex);
        m_free.push_back(std::move(scratch));
    }

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<ParseScratch>> m_free;
};

// The one shelf of the program. Never destroyed: a parse still running on a worker thread while
// the program ends must not find its shelf gone (the memory goes with the process).
ScratchShelf& scratchShelf();

} // namespace vistrel
