/*
 * Groups the mounted rows by hero in one pass, counting the enabled ones, then sorts the groups by
 * name.
 */
#include "quillmark/library/wardrobe/wardrobelist.h"

#include <QCollator>
#include <QHash>
#include <algorithm>

using namespace qmk;

namespace quillmark {

QList<WardrobeHero> WardrobeList::heroes(const QList<MountRecord>& rows)
{
    // Maps a hero to its position in out, which holds only until the sort, so grouping must be
    // finished first.
    QHash<QString, int> index;
    QList<WardrobeHero> out;
    for (int row = 0; row < rows.size(); ++row) {
        const MountRecord& r = rows[row];
        auto it = index.constFind(r.heroName);
        int at = 0;
        if (it == index.cend()) {
            at = int(out.size());
            index.insert(r.heroName, at);
            out << WardrobeHero{r.heroName, {}, 0};
        } else {
            at = *it;
        }
        out[at].rows << row;
        if (r.status == MountRecord::StatusEnabled)
            ++out[at].enabled;
    }
    QCollator collator;
    // Digits compare as numbers, so a name ending in 2 comes before the same name ending in 10.
    collator.setNumericMode(true);
    std::sort(out.begin(), out.end(), [&collator](const WardrobeHero& a, const WardrobeHero& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return out;
}

} // namespace quillmark
