#pragma once

#include <QString>

namespace qmk {

// One mounted skin: one row of the mounted-skin list and one record of the record file, with the
// same five texts in the same order.
struct MountRecord
{
    QString heroName;  // column 0 / field 1
    QString fileName;  // column 1 / field 2: the archive's file name without folder
    QString mountTime; // column 2 / field 3: TimeText of the mount
    QString status;    // column 3 / field 4: StatusEnabled or StatusDisabled (hand edits may hold others);
                       // stored as written here, translated only where shown
    QString path;      // column 4 / field 5: the archive's path in the game's Game folder

    static inline const QString StatusEnabled = QStringLiteral(QT_TRANSLATE_NOOP("MountRecord", "启用"));
    static inline const QString StatusDisabled = QStringLiteral(QT_TRANSLATE_NOOP("MountRecord", "停用"));

    // Column or field text by column number 0..4.
    QString text(int column) const;
    void setText(int column, const QString& value);

    bool operator==(const MountRecord&) const = default;
};

} // namespace qmk
