#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qmk::engine {

// Hero names as the game's files spell them (the folder under DATA/Characters) and the titles the
// game's Chinese client shows for them.
namespace HeroTitles {

// The Chinese title (UTF-8) of a hero's internal name, letter case ignored; empty when unknown.
std::string_view titleOf(std::string_view internalName);

// The hero whose folder most entries lie in: the name after a "Characters" path part (letter case
// ignored) that is itself a folder. A companion object's folder ("AnnieTibbers") counts for the
// known hero its name begins with. Known heroes win over unknown folders (monsters, minions);
// among equals the most entries win, ties go to the one seen first. Known heroes are given in the
// table's spelling, unknown ones as first seen. Empty when no entry lies in such a folder.
std::string heroOfEntries(const std::vector<std::string>& entryNames);

} // namespace HeroTitles

} // namespace qmk::engine
