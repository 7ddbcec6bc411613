#pragma once

#include "common/engine/enginebinding.h"
#include "quillmark/cli/clioutput.h"
#include "quillmark/cli/commandline.h"
#include "quillmark/library/mountedskins.h"

#include <QString>
#include <QStringList>

namespace quillmark {

// One run of qmk over the store of a run folder: opens it as the window does (the records, the
// recovery of changes cut short, the holding folder's cap from config.ini), then runs one
// command. The caller holds the single-instance guard for the whole run.
//
// The engine is the one beside qmk; it leaves its preview pictures in its own folder, from where
// they move to the run folder's AvatarSkins, where the window looks for them.
class CliSession final
{
public:
    CliSession(CliOutput& output, const QString& runDir, const QString& gameDir);

    // False when the record file cannot be used at all (the reason is written).
    bool open();
    // Runs the command of `line` (a valid one); returns the exit status.
    int run(const CommandLine& line);

private:
    int fail(const QString& text);
    bool needGame();
    bool needEngine();
    int list();
    int history();
    int backup(const QString& folder);
    int sets(const QStringList& args);
    int repair(bool fix);
    int undo(qint64 id);
    int mount(const QStringList& files, bool replace);
    // The archives given that can go to the engine; the others are reported. `replacing`
    // receives, by archive path, the row of the mounted skin of its name that --replace takes
    // out first.
    QStringList mountable(const QStringList& files, bool replace, QHash<QString, int>& replacing, bool& all);
    int toggle(const QStringList& names, bool enable);
    int remove(const QStringList& names, bool withoutCopy);
    int clear();
    // Removes `rows` as one change of the store, as the window does. Returns, per row given
    // (by its number at the start), the reason it stayed; rows that went are not in it.
    QHash<int, QString> removeRows(QList<int> rows,
                                   MountedSkins::Removal mode = MountedSkins::Removal::KeepCopy);
    // The window's notice when the skin of `row` is enabled beside another of its hero.
    QString sameHeroNotice(int row) const;
    void movePictures(const QString& fileName) const;
    QString avatarSkinsDir() const;

    CliOutput& m_output;
    QString m_runDir;
    QString m_gameDir;
    qmk::EngineBinding m_engine;
    MountedSkins m_store;
};

} // namespace quillmark
