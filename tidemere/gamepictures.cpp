/*
 * Builds picture paths by joining strings; the disk is never checked, so a returned path may name
 * a file that is not there.
 */
#include "tidemere/gamepictures.h"

#include "tidemere/weeklyinput.h"

#include <QDir>

namespace tidemere {

namespace GamePictures {
QString folder(const QString& gameDir)
{
    return QDir(gameDir).filePath(QStringLiteral("Air/assets/images/champions"));
}

QString heroIcon(const QString& gameDir, const QString& hero)
{
    // An empty gameDir is refused because QDir would take it as the current directory.
    if (gameDir.isEmpty() || !WeeklyInput::isSafeHeroName(hero))
        return {};
    return QDir(folder(gameDir)).filePath(hero + QStringLiteral("_Square_0.png"));
}

QString skinCard(const QString& gameDir, const QString& hero, const QString& skin)
{
    if (gameDir.isEmpty() || !WeeklyInput::isSafeHeroName(hero) || !WeeklyInput::isSkinNumber(skin))
        return {};
    // Skin digits stay text: hero "Abc" with skin "3" gives Abc_3.jpg, and "03" would give
    // Abc_03.jpg.
    return QDir(folder(gameDir)).filePath(hero + QLatin1Char('_') + skin + QStringLiteral(".jpg"));
}

QString splash(const QString& gameDir, const QString& hero, const QString& skin)
{
    if (gameDir.isEmpty() || !WeeklyInput::isSafeHeroName(hero) || !WeeklyInput::isSkinNumber(skin))
        return {};
    return QDir(folder(gameDir)).filePath(hero + QStringLiteral("_Splash_") + skin + QStringLiteral(".jpg"));
}
} // namespace GamePictures

} // namespace tidemere
