#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quillmark {

class MountedSkins;

// Making chosen skins the one enabled skin of their hero: each chosen row is enabled (when it is
// not) and every other enabled row of its hero disabled, all in one change of the store (one
// action in the history, undone in one step). The hero wardrobe chooses one skin; the check
// before launch chooses one per hero that has two enabled.
//
// Runs on the store's thread.
class OneSkinPerHero final
{
public:
    struct Result
    {
        QStringList enabled;
        QStringList disabled;
        QStringList refused;
        qint64 action = 0; // 0 when nothing needed changing (no history then)
        QString error;
    };

    OneSkinPerHero(MountedSkins& store, QList<int> keepRows, QString actionName)
        : m_store(store), m_keep(std::move(keepRows)), m_action(std::move(actionName))
    {
    }

    // The rows to switch and how, in row order: (row, on).
    QList<QPair<int, bool>> plan() const;
    Result run();

private:
    MountedSkins& m_store;
    QList<int> m_keep;
    QString m_action;
};

} // namespace quillmark
