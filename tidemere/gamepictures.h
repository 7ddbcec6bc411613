#pragma once

#include <QString>

namespace tidemere {

// Where the game keeps the hero pictures the assistant shows:
// GameDir/Air/assets/images/champions/. Each function gives an empty path when the hero name or
// skin number could not name a file there safely; an empty path shows an empty picture.
namespace GamePictures {
QString folder(const QString& gameDir);
QString heroIcon(const QString& gameDir, const QString& hero);                      // hero_Square_0.png
QString skinCard(const QString& gameDir, const QString& hero, const QString& skin); // hero_n.jpg
QString splash(const QString& gameDir, const QString& hero, const QString& skin);   // hero_Splash_n.jpg
} // namespace GamePictures

} // namespace tidemere
