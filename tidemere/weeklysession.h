#pragma once

#include "tidemere/rotationlist.h"

#include <QString>

namespace tidemere {

// What the main window shows and acts on: the rotation table, the game folder, the hero last
// chosen by an icon click (CurrentHero) and the card slot whose menu offered "使用此皮肤".
class WeeklySession final
{
public:
    explicit WeeklySession(const QString& runDir) : m_runDir(runDir) {}

    QString runDir() const { return m_runDir; }
    QString gameDir() const { return m_gameDir; }
    void setGameDir(const QString& gameDir) { m_gameDir = gameDir; }

    // Empties the table and reads RunDir/tidemere.txt into it (every successful start-up run).
    void loadRotation();
    const RotationList& rotation() const { return m_rotation; }

    // Hero icon i (1 to 10): the picture path of row i's hero, empty when there is no row.
    QString heroIconPath(int i) const;

    // Icon i clicked: CurrentHero becomes row i's hero, empty when there is no such row.
    void chooseHero(int i);
    QString currentHero() const { return m_currentHero; }
    // The current hero's skin field of slot k (1 to 5).
    QString skinField(int k) const;
    // Card k shows when the current hero's field of slot k is not empty.
    bool cardVisible(int k) const { return !skinField(k).isEmpty(); }
    QString cardPicturePath(int k) const;
    QString splashPicturePath(int k) const;
    // The slot whose "使用中" marker shows for the current hero, read afresh from the used-skin
    // records; 0 for none.
    int markerSlot() const;

    int menuSlot() const { return m_menuSlot; }
    void setMenuSlot(int k) { m_menuSlot = k; }

    QString usedSkinFilePath() const;
    QString rotationFilePath() const;

private:
    QString m_runDir;
    QString m_gameDir;
    RotationList m_rotation;
    QString m_currentHero;
    int m_menuSlot = 0;
};

} // namespace tidemere
