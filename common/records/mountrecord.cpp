/*
 * Maps column numbers 0 to 4 onto the record's five texts, so the record file can loop over them:
 * its field k is column k - 1. Both switches must keep the same order.
 */
#include "common/records/mountrecord.h"

namespace qmk {

QString MountRecord::text(int column) const
{
    switch (column) {
    case 0:
        return heroName;
    case 1:
        return fileName;
    case 2:
        return mountTime;
    case 3:
        return status;
    case 4:
        return path;
    default:
        return {};
    }
}

void MountRecord::setText(int column, const QString& value)
{
    switch (column) {
    case 0:
        heroName = value;
        break;
    case 1:
        fileName = value;
        break;
    case 2:
        mountTime = value;
        break;
    case 3:
        status = value;
        break;
    case 4:
        path = value;
        break;
    // A column outside 0..4 is ignored.
    default:
        break;
    }
}

} // namespace qmk
