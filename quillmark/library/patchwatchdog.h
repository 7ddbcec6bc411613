#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace quillmark {

class MountedSkins;

// Watches the game's archive list for a rewrite by the game's updater. A patch writes the list
// anew and drops every name it does not know, so enabled skins silently stop loading. The
// watchdog compares the enabled records with the list (at check(), and shortly after every change
// of the list file or its folder) and announces the enabled skins whose archive is still in Game
// but whose name the list no longer holds; relistAll() lists them again through the store.
//
// User-interface thread only. Changes the store makes itself also touch the list: a check only
// announces names it has not announced before, and nothing while the store is inside an action.
class PatchWatchdog final : public QObject
{
    Q_OBJECT
public:
    // The toast text for `count` enabled skins that a rewrite of the list has dropped.
    static QString noticeText(int count);

    PatchWatchdog(MountedSkins& store, std::function<QString()> gameDir, QObject* parent = nullptr);

    // Enabled skins whose archive lies in Game but whose name the list does not hold, in row order.
    QStringList unlisted() const;
    // Checks now; emits unlistedFound when the answer holds a name not announced before.
    void check();
    // Starts watching the list (and its folder, since the list is replaced, not written in place).
    void watch();
    // Lists every unlisted enabled skin again; returns how many the engine took back.
    int relistAll();

    // How long after a change of the list the check waits, so a writer has finished.
    static constexpr int SettleMs = 300;

signals:
    void unlistedFound(const QStringList& fileNames);

private:
    void rewatch();

    MountedSkins& m_store;
    std::function<QString()> m_gameDir;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QStringList m_announced;
};

} // namespace quillmark
