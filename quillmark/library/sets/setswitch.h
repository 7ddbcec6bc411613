#pragma once

#include "quillmark/library/sets/skinset.h"

#include <QList>
#include <QStringList>

namespace quillmark {

class MountedSkins;

// Switching to a skin set: one change of the store (one action in the history, undone in one
// step). Every mounted skin the set names is enabled and every other one disabled; skins of the
// set that are not mounted are named in the result, never guessed. A set that already matches
// the list changes nothing and leaves no history.
//
// Runs on the store's thread.
class SetSwitch final
{
public:
    // One skin's switch: its row and whether it is to be listed.
    struct Toggle
    {
        int row = -1;
        bool on = false;
    };
    struct Result
    {
        QStringList enabled;  // file names listed by the switch
        QStringList disabled; // file names unlisted by the switch
        QStringList refused;  // file names the engine or the store refused
        QList<SkinSetEntry> missing;
        qint64 action = 0; // the history's action, 0 when nothing changed
        QString error;     // the store's reason, when it could not write
    };

    SetSwitch(MountedSkins& store, SkinSet set) : m_store(store), m_set(std::move(set)) {}

    // What the switch would do, without doing it.
    QList<Toggle> plan() const;
    QList<SkinSetEntry> missing() const;
    Result run();

    // Switches many rows inside the current action; per toggle, whether it was done. The one
    // place where a set switch reaches the engine.
    static QList<bool> applyToggles(MountedSkins& store, const QList<Toggle>& toggles);

private:
    MountedSkins& m_store;
    SkinSet m_set;
};

} // namespace quillmark
