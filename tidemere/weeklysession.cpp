/*
 * Answers for the chosen hero by looking the name up in the rotation table on each call:
 * loadRotation() fills the table, chooseHero() picks the name, and the card fields and paths
 * follow from it.
 */
#include "tidemere/weeklysession.h"

#include "tidemere/gamepictures.h"
#include "tidemere/tidemerenames.h"
#include "tidemere/usedskinlist.h"

#include <QDir>

namespace tidemere {

void WeeklySession::loadRotation()
{
    // A reload replaces the earlier week's rows instead of hiding the new ones behind them.
    m_rotation.clear();
    m_rotation.load(rotationFilePath());
}

QString WeeklySession::heroIconPath(int i) const
{
    // With 4 rows loaded, icon 5 gets an empty path.
    if (i < 1 || i > RotationList::IconCount || i > m_rotation.rows().size())
        return {};
    return GamePictures::heroIcon(m_gameDir, m_rotation.row(i).hero);
}

void WeeklySession::chooseHero(int i)
{
    m_currentHero = m_rotation.row(i).hero;
}

QString WeeklySession::skinField(int k) const
{
    // Slot 5 reads skins[4]; slot 0 or 6 gives an empty field, and so a hidden card.
    if (k < 1 || k > 5)
        return {};
    return m_rotation.lookup(m_currentHero).skins[k - 1];
}

QString WeeklySession::cardPicturePath(int k) const
{
    return GamePictures::skinCard(m_gameDir, m_currentHero, skinField(k));
}

QString WeeklySession::splashPicturePath(int k) const
{
    return GamePictures::splash(m_gameDir, m_currentHero, skinField(k));
}

int WeeklySession::markerSlot() const
{
    // A fresh list on each call picks up a record that WeeklySkinApply has just saved to the same
    // path.
    UsedSkinList used;
    used.load(usedSkinFilePath());
    return used.markerSlot(m_currentHero);
}

QString WeeklySession::usedSkinFilePath() const
{
    return QDir(m_runDir).filePath(TidemereNames::UsedSkinFile);
}

QString WeeklySession::rotationFilePath() const
{
    return QDir(m_runDir).filePath(TidemereNames::RotationFile);
}

} // namespace tidemere
