/*
 * Each override appends its arguments to a public list and returns the shared `result`, so a test
 * sets that flag beforehand, runs the code and reads the lists afterwards.
 */
#pragma once

#include "common/ui/desktop.h"

#include <QList>
#include <QStringList>

// A Desktop that only records what would have been opened or started.
class RecordingDesktop final : public qmk::Desktop
{
public:
    QList<QUrl> urls;
    QStringList folders;
    QStringList revealed;
    struct Start
    {
        QString program;
        QStringList arguments;
        QString workingDir;
    };
    QList<Start> started;
    bool result = true;
    // The id the next started program gets.
    qint64 nextPid = 4200;

    bool openUrl(const QUrl& url) override
    {
        urls << url;
        return result;
    }
    bool openFolder(const QString& path) override
    {
        folders << path;
        return result;
    }
    bool revealFile(const QString& path) override
    {
        revealed << path;
        return result;
    }
    bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDir,
                       qint64* pid) override
    {
        // Recorded even when the start is then refused.
        started.append({program, arguments, workingDir});
        // The first success gives 4200, the next 4201; a refused start gives 0 and uses up no id.
        if (pid)
            *pid = result ? nextPid++ : 0;
        return result;
    }
};
