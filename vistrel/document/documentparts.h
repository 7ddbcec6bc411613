#pragma once

#include <QtGlobal>

#include <functional>

namespace vistrel {

// Runs independent parts of one document's work (writing runs of its rows, matching ranges of its
// text) at the same time. The calling thread takes part 0 and then, like each of a few threads
// kept for this work alone, the next part no one has taken yet, until none is left; `run` returns
// when every part has finished. On a busy machine, where a helper may not get a core for a while,
// the caller goes on with the parts itself instead of waiting. Parts must not call `run`
// themselves. Threads are started on first use.
class DocumentParts final
{
public:
    // How many parts `amount` units of work are worth, when no part should get fewer than
    // `minimumPerPart` units: 1 to `MaxParts`, and 1 on a machine with one core.
    static int count(qsizetype amount, qsizetype minimumPerPart);
    static void run(int parts, const std::function<void(int part)>& work);

    // More parts than threads, so that the parts even out among the threads that get a core.
    static constexpr int MaxParts = 16;
    static constexpr int MaxThreads = 4;
};

} // namespace vistrel
