#pragma once

#include "quillmark/library/sets/skinset.h"

#include <QStringList>
#include <QTextStream>
#include <functional>

namespace quillmark {

class MountedSkins;

// qmk set ...: the skin sets from the command line, over the same store and tables as the window.
//
//   set list | save NAME | switch NAME | rename OLD NEW | delete NAME | export NAME FILE |
//       import FILE|CODE [FOLDER] | code NAME
//
// `requireEngine` is called before a command that changes the game folder (switch, import); it
// reports why not itself. Returns a QmkCli::Exit.
class SetCommands final
{
public:
    SetCommands(QTextStream& out, QTextStream& err, MountedSkins& store, QString runDir, bool json,
                std::function<bool()> requireEngine);

    int run(const QStringList& args);

    static QString usage();

private:
    int fail(const QString& text);
    int list();
    int save(const QString& name);
    int switchTo(const QString& name);
    int rename(const QString& from, const QString& to);
    int remove(const QString& name);
    int exportFile(const QString& name, const QString& file);
    int importSet(const QString& source, const QString& folder);
    int code(const QString& name);
    bool load(const QString& name, SkinSet& set);
    void printMissing(const QList<SkinSetEntry>& missing);

    QTextStream& m_out;
    QTextStream& m_err;
    MountedSkins& m_store;
    QString m_runDir;
    bool m_json;
    std::function<bool()> m_requireEngine;
};

} // namespace quillmark
