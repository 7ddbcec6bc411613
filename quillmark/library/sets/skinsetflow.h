#pragma once

#include "quillmark/library/sets/skinset.h"
#include "quillmark/library/workerthread.h"

#include <QObject>
#include <QStringList>
#include <atomic>
#include <memory>

namespace qmk {
class Prompter;
} // namespace qmk

namespace quillmark {

class MountedSkins;

// The skin-set window's decisions: save, switch, rename, delete, export, share code, import.
// Hashing (save, import) runs on a worker thread with progress and can be cancelled; everything
// that changes the store runs on the window's thread. Questions, file choices and results go
// through the Prompter.
class SkinSetFlow final : public QObject
{
    Q_OBJECT
public:
    SkinSetFlow(MountedSkins& store, QString runDir, qmk::Prompter& prompter, QObject* parent = nullptr);
    ~SkinSetFlow() override;

    struct Listed
    {
        QString name;
        int skins = 0;
    };
    QList<Listed> sets() const;
    bool busy() const { return m_busy; }

    // Saves the enabled skins as `name`; asks before replacing a set of that name.
    void save(const QString& name);
    void switchTo(const QString& name);
    void rename(const QString& from, const QString& to);
    void remove(const QString& name);
    // Asks where, then writes the .qmset file.
    void exportFile(const QString& name);
    // The set's share code; empty (and the reason told) when it cannot be read.
    QString code(const QString& name);
    // Asks for a .qmset file, then for a folder to look in.
    void importFile();
    // The same from a pasted code.
    void importCode(const QString& code);
    // The running hash stops; nothing is saved or mounted.
    void cancel() { m_stop = true; }

signals:
    void progress(int done, int total, const QString& fileName);
    void busyChanged(bool busy);
    void setsChanged();
    void finished(); // a long action ended (done, refused or cancelled)

private:
    void importSet(const SkinSet& set);
    // Runs `work` on the worker, then `done` on this thread, with busy set in between.
    void runLong(std::function<void()> work, std::function<void()> done);
    void setBusy(bool busy);
    void tell(const QString& text, bool problem = false);

    MountedSkins& m_store;
    QString m_runDir;
    qmk::Prompter& m_prompter;
    WorkerThread m_worker;
    std::atomic_bool m_stop{false};
    bool m_busy = false;
};

} // namespace quillmark
