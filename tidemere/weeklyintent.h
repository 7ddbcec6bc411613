#pragma once

#include "common/records/changejournal.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <memory>

namespace qmk {
class EngineBinding;
class MountRecordFile;
} // namespace qmk

namespace tidemere {

// The weekly apply as an intent in the change journal that the main program keeps in
// RunDir/vitaldata.dat: written before the hero's earlier weekly archive is set aside and the
// new one mounted, closed once the game folder is in its new state. The main program shows it in
// its history and leaves it open intents to this program: at its next start, recover() takes an
// apply that a crash cut short back to the earlier archive (or to none).
class WeeklyIntent final
{
public:
    // The action name stored in the journal as written here; the main program's history shows
    // it in the interface language.
    static inline const QString Action = QStringLiteral("周免皮肤");
    // %1 the archives put right, joined by "、".
    static QString RecoveredText()
    {
        return QCoreApplication::translate(
            "WeeklyIntent", "上次未完成的周免皮肤更换已撤销：%1。游戏恢复为更换前的皮肤，请重新使用。");
    }

    WeeklyIntent();
    ~WeeklyIntent();
    WeeklyIntent(const WeeklyIntent&) = delete;
    WeeklyIntent& operator=(const WeeklyIntent&) = delete;

    // Commits the open intent: `archive` is the weekly archive's name in Game, `held` where its
    // earlier copy will wait (empty when there is none). False when the journal cannot be written
    // (the record file made or opened); the apply then changes nothing.
    bool open(const QString& runDir, const QString& time, const QString& archive, const QString& held);
    // Marks the intent done (the new archive is in) or refused (the earlier state is back).
    void close(bool done);

    // Takes every weekly apply left open back: the new archive out of the game folder, the held
    // earlier copy mounted again, the Downloads folder emptied. Returns the archives put right.
    static QStringList recover(const QString& runDir, const QString& gameDir, qmk::EngineBinding& engine);

private:
    std::unique_ptr<qmk::MountRecordFile> m_file;
    qmk::ChangeJournal m_journal;
    qint64 m_id = 0;
};

} // namespace tidemere
