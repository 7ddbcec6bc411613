#pragma once

#include <QString>
#include <functional>

namespace qmk {
class EngineBinding;
class Prompter;
} // namespace qmk

namespace tidemere {

class UsedSkinList;

// The check and delete actions of the used-skins window on one row of the list. Every change
// of the list is written to RunDir/tidemere.ini at once.
class UsedSkinActions final
{
public:
    UsedSkinActions(const QString& runDir, const QString& gameDir, qmk::EngineBinding& engine,
                    qmk::Prompter& prompter);

    enum class CheckResult {
        Relisted,     // archive present but unlisted: listed again
        Fine,         // archive present and listed: nothing changed
        Removed,      // archive missing: listing and record removed, markers must hide
        EngineMissing // the engine could not be bound: its message was shown, the program ends
    };
    CheckResult check(UsedSkinList& list, int row);

    enum class DeleteResult {
        Kept,    // the user said No, or the engine did not remove it
        Deleted, // record removed, markers must hide
        EngineMissing
    };
    // Asks first. `row` must be a valid row.
    DeleteResult remove(UsedSkinList& list, int row);
    // The main window's "删除此皮肤": the first record of `hero` (letter case ignored), read
    // afresh from the file. Kept when the hero has no record.
    DeleteResult removeHero(const QString& hero);

    // Runs right after a record was removed and written, before the success message, so the
    // windows hide the markers and empty the preview while the message shows.
    void setRemovedHook(std::function<void()> hook) { m_removed = std::move(hook); }

    QString recordFilePath() const;

private:
    bool engineReady();

    QString m_runDir;
    QString m_gameDir;
    qmk::EngineBinding& m_engine;
    qmk::Prompter& m_prompter;
    std::function<void()> m_removed;
};

} // namespace tidemere
