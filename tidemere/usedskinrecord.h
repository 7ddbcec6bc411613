#pragma once

#include <QString>

namespace tidemere {

// One weekly skin the assistant has mounted: a line of tidemere.ini and a row of the
// used-skins list.
struct UsedSkinRecord
{
    QString hero;
    QString skin; // the game's skin number at the time of applying
    QString slot; // the card slot at the time of applying, "1" to "5"

    bool operator==(const UsedSkinRecord&) const = default;
};

} // namespace tidemere
