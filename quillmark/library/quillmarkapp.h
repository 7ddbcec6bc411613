#pragma once

#include "common/settings/settingsfile.h"
#include "common/text/timetext.h"
#include "quillmark/library/mountedskinmodel.h"
#include "quillmark/library/mountedskins.h"

#include <QObject>
#include <QString>
#include <memory>

namespace qmk {
class Desktop;
class EngineBinding;
class Prompter;
} // namespace qmk

namespace quillmark {

// What every flow of the main program shares for one run: RunDir, the game folder (which the
// preferences can change while the program runs), the settings file, the engine, the user-facing
// services, the clock and the mounted-skin list. Lives on the user-interface thread.
class QuillMarkApp final : public QObject
{
    Q_OBJECT
public:
    // The version text of the program, stored in Version/Version and compared by the update check.
    static inline const QString VersionText = QStringLiteral("3.2");

    QuillMarkApp(const QString& runDir, std::unique_ptr<qmk::EngineBinding> engine, qmk::Prompter& prompter,
                 qmk::Desktop& desktop, qmk::Clock clock = qmk::SystemClock(), QObject* parent = nullptr);
    ~QuillMarkApp() override;

    QString runDir() const { return m_runDir; }
    QString gameDir() const { return m_gameDir; }
    void setGameDir(const QString& gameDir);

    qmk::SettingsFile settings() const { return qmk::SettingsFile::inRunDir(m_runDir); }
    qmk::EngineBinding& engine() { return *m_engine; }
    qmk::Prompter& prompter() { return m_prompter; }
    qmk::Desktop& desktop() { return m_desktop; }
    QDateTime now() const { return m_clock(); }
    // The store of mounted skins; every change to the list goes through it.
    MountedSkins& store() { return *m_store; }
    // The list as the window shows it (a view of the store).
    const MountedSkinModel& skins() const { return *m_skins; }
    MountedSkinModel& skinModel() { return *m_skins; }

    QString recordFilePath() const;
    QString avatarSkinsDir() const; // RunDir/AvatarSkins
    QString scratchFolder() const;  // RunDir/Testfolder
    // The small picture of a mounted archive: AvatarSkins/<file>/<file>.png
    QString smallPicturePath(const QString& fileName) const;

    // True when a game folder is set; otherwise tells the user so (GameFolder::NoGameDirMessage())
    // and returns false. Operations that work under the game folder call it first.
    bool requireGameDir();

signals:
    void gameDirChanged(const QString& gameDir);

private:
    QString m_runDir;
    QString m_gameDir;
    std::unique_ptr<qmk::EngineBinding> m_engine;
    qmk::Prompter& m_prompter;
    qmk::Desktop& m_desktop;
    qmk::Clock m_clock;
    std::unique_ptr<MountedSkins> m_store;
    std::unique_ptr<MountedSkinModel> m_skins;
};

} // namespace quillmark
