#pragma once

#include <QString>

namespace tidemere {

// Checks on the texts that come from the maker server's rotation list before they become part
// of a file path (pictures, archives) or a server address.
namespace WeeklyInput {
// A hero name is one plain path component and one plain piece of an address: not empty, no "..",
// no control characters, none of / \ : * ? " < > | and no "#" or "%".
bool isSafeHeroName(const QString& hero);
// A skin field usable in a name: one or more ASCII digits.
bool isSkinNumber(const QString& skin);
} // namespace WeeklyInput

} // namespace tidemere
