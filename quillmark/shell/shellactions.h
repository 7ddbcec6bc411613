#pragma once

#include <QObject>
#include <QString>

namespace qmk {
class Desktop;
class Prompter;
} // namespace qmk

namespace quillmark {

class UpdateCheck;

// The main menu's maker-server actions and the popup launch of start-up. The feedback link comes
// from the last update check.
class ShellActions final : public QObject
{
    Q_OBJECT
public:
    inline static const QString CourseDocument = QStringLiteral("/Course/index.htm");
    inline static const QString NoticeNumber = QStringLiteral("2016000");

    ShellActions(const QString& runDir, qmk::Prompter& prompter, qmk::Desktop& desktop,
                 const UpdateCheck& update, QObject* parent = nullptr);

    // "反馈信息": opens the feedback page, or says that its address could not be fetched.
    void openFeedback();
    // "查看弹窗": Notice/Number = "2016000", then the confirmation message.
    void resetNotice();
    // "使用教程": opens the maker server's tutorial page when the machine is online; otherwise nothing.
    void openTutorial();
    // Start-up's last step: only when Config/OpenNotice is exactly "True", writes the popup token
    // and starts the notice program. Returns whether it was started.
    bool launchPopup();
    // Ends the notice program that launchPopup() started, if it still runs; other programs of
    // the same name, started by someone else, are left alone.
    void endPopup();

    static QString popupProgram();

private:
    QString m_runDir;
    qmk::Prompter& m_prompter;
    qmk::Desktop& m_desktop;
    const UpdateCheck& m_update;
    qint64 m_popupPid = 0;
};

} // namespace quillmark
