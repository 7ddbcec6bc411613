/*
 * Makes the enabled state of the mounted skins equal to a set, matching by file name. plan()
 * compares the store's rows with the set and yields only the rows that differ; run() carries these
 * out through applyToggles() inside one action and sorts the outcome into enabled, disabled and
 * refused. The toggles hold row numbers, so the list must not change between plan() and
 * applyToggles().
 */
#include "quillmark/library/sets/setswitch.h"

#include "quillmark/library/mountedskins.h"
#include "quillmark/library/sets/settexts.h"

#include <QSet>

using namespace qmk;

namespace quillmark {

namespace {
QSet<QString> fileNames(const SkinSet& set)
{
    QSet<QString> names;
    for (const SkinSetEntry& e : set.skins)
        names.insert(e.fileName);
    return names;
}
} // namespace

QList<SetSwitch::Toggle> SetSwitch::plan() const
{
    const QSet<QString> wanted = fileNames(m_set);
    QList<Toggle> toggles;
    QSet<QString> seen;
    for (int row = 0; row < m_store.count(); ++row) {
        const MountRecord& r = m_store.at(row);
        // A file name recorded twice (a hand edit) is switched once, at its first row.
        if (seen.contains(r.fileName))
            continue;
        seen.insert(r.fileName);
        // With A and B enabled and a set of B and C, A is toggled off, C on if it is mounted, and
        // B is left alone.
        const bool on = wanted.contains(r.fileName);
        const bool isOn = r.status == MountRecord::StatusEnabled;
        if (on != isOn)
            toggles << Toggle{row, on};
    }
    return toggles;
}

QList<SkinSetEntry> SetSwitch::missing() const
{
    QList<SkinSetEntry> out;
    for (const SkinSetEntry& e : m_set.skins)
        if (m_store.rowOfFile(e.fileName) < 0)
            out << e;
    return out;
}

QList<bool> SetSwitch::applyToggles(MountedSkins& store, const QList<Toggle>& toggles)
{
    // One slice: one journal transaction each side of one engine call for all of them.
    QList<std::pair<int, bool>> switches;
    switches.reserve(toggles.size());
    for (const Toggle& t : toggles)
        switches.append({t.row, t.on});
    return store.setEnabledRows(switches);
}

SetSwitch::Result SetSwitch::run()
{
    Result result;
    result.missing = missing();
    const QList<Toggle> toggles = plan();
    // Returning before beginAction() leaves the action 0 and the error empty, which SkinSetFlow
    // reads as a set that is already active.
    if (toggles.isEmpty())
        return result;
    result.action = m_store.beginAction(SetTexts::ActionSwitch);
    if (result.action == 0) {
        result.error = m_store.error();
        return result;
    }
    QStringList names;
    for (const Toggle& t : toggles)
        names << m_store.at(t.row).fileName;
    const QList<bool> done = applyToggles(m_store, toggles);
    m_store.endAction();
    for (int n = 0; n < toggles.size(); ++n) {
        // value() gives false past the end of the list, so a toggle without an answer counts as
        // refused.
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
