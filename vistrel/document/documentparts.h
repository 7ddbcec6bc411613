#pragma once

#include <QtGlobal>

#include <functional>

namespace vistrel {

// Runs independent parts of one document's work (writing ranges of its tree, matching ranges of
// its text) at the same time. Part 0 runs on the calling thread, the others on a few threads kept
// for this work alone; `run` returns when every part has finished. Parts must not call `run`
// themselves. Threads are started on first use and live as long as the program.
class DocumentParts final
{
public:
    // How many parts `amount` units of work are worth, when no part should get fewer than
    // `minimumPerPart` units: 1 to `MaxParts`, never more than the machine has cores.
    static int count(qsizetype amount, qsizetype minimumPerPart);
    static void run(int parts, const std::function<void(int part)>& work);

    static constexpr int MaxParts = 4;
};

} // namespace vistrel
