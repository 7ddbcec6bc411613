#pragma once

#include "common/ui/desktop.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <functional>

namespace quillmark {

// The update check: asks the maker server for the newest version ("/update/version.txt") and
// the feedback page ("/update/feedback.txt"), writes the version label's texts and, when the
// server's version is higher, writes the update launch token and starts the updater.
//
// It never blocks the window: every fetch is asynchronous, and results arrive on the thread
// that owns this object (the user-interface thread), so the texts need no lock. Two checks may
// overlap; each replaces the texts whole and the later one wins.
class UpdateCheck final : public QObject
{
    Q_OBJECT
public:
    inline static const QString VersionDocument = QStringLiteral("/update/version.txt");
    inline static const QString FeedbackDocument = QStringLiteral("/update/feedback.txt");
    inline static QString CheckingText()
    {
        return QCoreApplication::translate("UpdateCheck", "正在检查更新……");
    }

    // `versionText` is the built-in version ("3.2").
    UpdateCheck(const QString& runDir, const QString& versionText, qmk::Desktop& desktop,
                QObject* parent = nullptr);

    // Starts one check. The label goes to "正在检查更新……" at once.
    void start();
    // The menu's "检查更新": nothing while the updater runs, else start().
    void startUnlessUpdaterRuns();

    // Empty until a check has fetched them (or when the fetch failed).
    QString serverVersion() const { return m_serverVersion; }
    QString feedbackLink() const { return m_feedbackLink; }
    QString label() const { return m_label; }

    // For tests: how "is the updater running" is answered (default IsProcessRunning).
    void setProcessCheck(std::function<bool(const QString&)> isRunning)
    {
        m_isRunning = std::move(isRunning);
    }

    // The updater's program name on this platform ("update.exe" on Windows).
    static QString updaterProgram();

signals:
    void labelChanged(const QString& text);
    // One check has ended; `updaterStarted` when it wrote the token and started the updater.
    void finished(bool updaterStarted);

private:
    void setLabel(const QString& text);
    void fetchVersion();

    QString m_runDir;
    QString m_versionText;
    qmk::Desktop& m_desktop;
    std::function<bool(const QString&)> m_isRunning;
    QString m_serverVersion;
    QString m_feedbackLink;
    QString m_label;
};

} // namespace quillmark
