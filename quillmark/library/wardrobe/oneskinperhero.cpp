/*
 * Works out which rows must change so that a kept row is its hero's only enabled one, then applies
 * those changes as a single store action. plan only reads the store; run calls it, orders the
 * switches and sorts the outcomes into enabled, disabled and refused.
 */
#include "quillmark/library/wardrobe/oneskinperhero.h"

#include "quillmark/library/mountedskins.h"
#include "quillmark/library/sets/setswitch.h"

#include <QHash>
#include <QSet>

using namespace qmk;

namespace quillmark {

QList<QPair<int, bool>> OneSkinPerHero::plan() const
{
    QHash<QString, int> keepOfHero;
    // Rows outside the store are ignored. If two kept rows share a hero the later one wins: with 2
    // and 5, row 5 stays and row 2 is disabled if it was on.
    for (int row : m_keep)
        if (row >= 0 && row < m_store.count())
            keepOfHero.insert(m_store.at(row).heroName, row);
    QList<QPair<int, bool>> out;
    for (int row = 0; row < m_store.count(); ++row) {
        const MountRecord& r = m_store.at(row);
        const auto keep = keepOfHero.constFind(r.heroName);
        // Heroes without a kept row are left alone.
        if (keep == keepOfHero.cend())
            continue;
        const bool on = r.status == MountRecord::StatusEnabled;
        if (row == *keep && !on)
            out << qMakePair(row, true);
        else if (row != *keep && on)
            out << qMakePair(row, false);
    }
    return out;
}

OneSkinPerHero::Result OneSkinPerHero::run()
{
    Result result;
    const QList<QPair<int, bool>> changes = plan();
    if (changes.isEmpty())
        return result;
    result.action = m_store.beginAction(m_action);
    if (result.action == 0) {
        result.error = m_store.error();
        return result;
    }
    QList<SetSwitch::Toggle> toggles;
    QStringList names;
    // Off first: the game never sees two skins of the hero listed by this change.
    for (bool on : {false, true})
        for (const auto& [row, wanted] : changes)
            if (wanted == on) {
                // With rows 0 and 2 on and row 1 kept, the order becomes 0 off, 2 off, 1 on. names
                // grows in step, so one index serves both lists.
                toggles << SetSwitch::Toggle{row, on};
                names << m_store.at(row).fileName;
            }
    const QList<bool> done = SetSwitch::applyToggles(m_store, toggles);
    m_store.endAction();
    for (int n = 0; n < toggles.size(); ++n) {
        // value gives false past the end, so a missing result counts as refused.
        if (!done.value(n))
            result.refused << names[n];
        else
            (toggles[n].on ? result.enabled : result.disabled) << names[n];
    }
    if (!result.refused.isEmpty())
        result.error = m_store.error();
    return result;
}

} // namespace quillmark
