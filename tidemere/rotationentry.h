#pragma once

#include <QString>
#include <array>

namespace tidemere {

// One row of the week's rotation list: the hero and the skin fields of the five card slots.
struct RotationEntry
{
    QString hero;
    std::array<QString, 5> skins; // slot k is skins[k - 1]; empty when the line has no such field
};

} // namespace tidemere
