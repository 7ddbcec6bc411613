/*
 * Owns the engine, the skin store and its model for one run, and derives file locations from the
 * run folder. That folder is fixed at construction, whereas the game folder starts empty and
 * arrives through setGameDir().
 */
#include "quillmark/library/quillmarkapp.h"

#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "common/records/mountrecordfile.h"
#include "common/ui/prompter.h"
#include "quillmark/library/librarytexts.h"

#include <QDir>

using namespace qmk;

namespace quillmark {

// Members are initialised in the order the class declares them, so m_engine must stay above
// m_store, and m_store above m_skins. `engine` must not be null, since it is dereferenced here.
// The store gets a function for the game folder, so it sees later changes.
QuillMarkApp::QuillMarkApp(const QString& runDir, std::unique_ptr<EngineBinding> engine, Prompter& prompter,
                           Desktop& desktop, Clock clock, QObject* parent)
    : QObject(parent), m_runDir(runDir), m_engine(std::move(engine)), m_prompter(prompter),
      m_desktop(desktop), m_clock(std::move(clock)),
      m_store(std::make_unique<MountedSkins>(
          runDir, *m_engine, [this] { return m_gameDir; }, [this] { return m_clock(); })),
      m_skins(std::make_unique<MountedSkinModel>(*m_store))
{
}

// Defined here because the header only forward-declares EngineBinding, and unique_ptr needs the
// full type to delete it.
QuillMarkApp::~QuillMarkApp() = default;

void QuillMarkApp::setGameDir(const QString& gameDir)
{
    if (gameDir == m_gameDir)
        return;
    // Stored before the signal, so a slot that calls gameDir() gets the new folder.
    m_gameDir = gameDir;
    emit gameDirChanged(gameDir);
}

QString QuillMarkApp::recordFilePath() const
{
    return MountRecordFile::pathIn(m_runDir);
}

QString QuillMarkApp::avatarSkinsDir() const
{
    return QDir(m_runDir).filePath(QStringLiteral("AvatarSkins"));
}

QString QuillMarkApp::scratchFolder() const
{
    return QDir(m_runDir).filePath(QStringLiteral("Testfolder"));
}

QString QuillMarkApp::smallPicturePath(const QString& fileName) const
{
    return QDir(avatarSkinsDir()).filePath(fileName + QLatin1Char('/') + fileName + QStringLiteral(".png"));
}

bool QuillMarkApp::requireGameDir()
{
    if (!m_gameDir.isEmpty())
        return true;
    m_prompter.message(Prompter::Icon::Warning, LibraryTexts::Caption, GameFolder::NoGameDirMessage());
    return false;
}

} // namespace quillmark
