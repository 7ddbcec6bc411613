#pragma once

#include "common/records/mountrecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qmk {
class Prompter;
} // namespace qmk

namespace quillmark {

class MountedSkins;
class PatchWatchdog;

// The check before the launcher starts the game: enabled skins that the game's list no longer
// names (the patch watchdog's check), and heroes with two enabled skins, of which the game loads
// only one. When something is off, one question names it in plain words and offers to put it
// right before starting: list the dropped skins again, and keep the skin mounted last of each
// such hero (one change, undoable); "No" keeps everything as it is. Nothing is asked when all is well.
//
// User-interface thread; quick enough for every launch (a look at the list and a file check per
// enabled record).
class LaunchCheck final
{
public:
    struct Findings
    {
        QStringList unlisted;       // file names, in row order
        QList<QList<int>> sameHero; // per hero with two enabled skins: its enabled rows, in row order
        bool clean() const { return unlisted.isEmpty() && sameHero.isEmpty(); }
    };

    static Findings find(const QList<qmk::MountRecord>& rows, const PatchWatchdog& watchdog);
    // The question's text; `rows` as given to find().
    static QString questionText(const Findings& findings, const QList<qmk::MountRecord>& rows);

    // Checks, asks when something is off, and puts it right on "Yes". Returns what was found.
    static Findings beforeLaunch(MountedSkins& store, PatchWatchdog& watchdog, qmk::Prompter& prompter);
};

} // namespace quillmark
