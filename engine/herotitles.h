#pragma once

#include <string>
#include <string_view>
#include <vector>

// Hero names as the game's files spell them (the folder under DATA/Characters) and the titles the
// game's Chinese client shows for them.
namespace HeroTitles {

// The Chinese title (UTF-8) of a hero's internal name, letter case ignored; empty when unknown.
std::string_view titleOf(std::string_view internalName);

// The hero whose folder most entries lie in: the name after a "Characters" path part (letter case
// ignored) that is itself a folder. Ties go to the hero seen first. Empty when there is none.
std::string heroOfEntries(const std::vector<std::string>& entryNames);

} // namespace HeroTitles
