#pragma once

#include "common/records/mountrecord.h"

#include <QList>
#include <QString>

namespace quillmark {

// The hero wardrobe's entries: one per hero that has mounted skins, in the order of the heroes'
// names, each with its rows in row order and how many of them are enabled (more than one: the
// game loads only one of them, so the wardrobe marks the hero).
struct WardrobeHero
{
    QString name;
    QList<int> rows;
    int enabled = 0;

    bool twoEnabled() const { return enabled > 1; }
};

class WardrobeList final
{
public:
    static QList<WardrobeHero> heroes(const QList<qmk::MountRecord>& rows);
};

} // namespace quillmark
