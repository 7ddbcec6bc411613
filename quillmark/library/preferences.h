#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace qmk {
class Prompter;
} // namespace qmk

namespace quillmark {

class Launcher;

// The preferences window's flow: what it shows when it opens, the three "浏览" checks and what
// "确认(&Y)" stores. A successful "浏览" changes the running program's path at once; only
// "确认(&Y)" stores anything.
class Preferences final
{
public:
    struct State
    {
        bool closeTips = true;
        bool minimized = false;
        bool deleteSource = false;
        bool openNotice = true;
        int holdingCapMb = 0; // size cap of the holding folder of removed archives
        QString gamePath;
        QString platformPath;
        QString boxPath;
        // "zh_CN" or "en" (AppTranslation); the language in use when nothing is stored.
        QString language;
    };

    inline static const QString Unset = QStringLiteral("N/A");

    // `setGameDir` changes the program's GameDir.
    Preferences(const QString& runDir, qmk::Prompter& prompter, Launcher& launcher,
                std::function<void(const QString&)> setGameDir);

    State load() const;

    // Each returns the new text of its path box, or nothing when the dialog was cancelled or the
    // folder was wrong (then the error message has been shown).
    std::optional<QString> browseGame();
    std::optional<QString> browsePlatform();
    std::optional<QString> browseBox();

    void confirm(const State& state);

private:
    std::optional<QString> browse(const QString& title, const QString& marker, bool pathIsFolder,
                                  const QString& wrongText);

    QString m_runDir;
    qmk::Prompter& m_prompter;
    Launcher& m_launcher;
    std::function<void(const QString&)> m_setGameDir;
};

} // namespace quillmark
