/*
 * Covers both ends of a hand-over between two starts: a static method prepares the arguments to
 * send, and the running copy answers a channel message by raising the window first and then
 * signalling the named files, if there are some.
 */
#include "quillmark/app/secondstart.h"

#include "common/platform/instancechannel.h"
#include "quillmark/library/startupsequence.h"

#include <QFileInfo>

using namespace qmk;

namespace quillmark {

SecondStart::SecondStart(const QString& runDir, std::function<void()> raiseWindow, QObject* parent)
    : QObject(parent), m_channel(new InstanceChannel(StartupChecks::InstanceName, runDir, this)),
      m_raiseWindow(std::move(raiseWindow))
{
    connect(m_channel, &InstanceChannel::messageReceived, this, &SecondStart::received);
}

SecondStart::~SecondStart() = default;

bool SecondStart::listen()
{
    return m_channel->listen();
}

QStringList SecondStart::forwardedArguments(const QStringList& commandLine)
{
    QStringList out;
    for (qsizetype i = 1; i < commandLine.size(); ++i) {
        // QFileInfo resolves a relative name against the sender's working folder: started in
        // /home/a, "x.zip" goes out as "/home/a/x.zip", while text that names no file passes
        // unchanged.
        const QFileInfo file(commandLine.at(i));
        out << (file.isFile() ? file.absoluteFilePath() : commandLine.at(i));
    }
    return out;
}

void SecondStart::received(const QStringList& arguments)
{
    if (m_raiseWindow)
        m_raiseWindow();
    QStringList files;
    for (const QString& argument : arguments) {
        const QFileInfo file(argument);
        if (file.isAbsolute() && file.isFile())
            files << file.absoluteFilePath();
    }
    if (!files.isEmpty())
        emit filesReceived(files);
}

} // namespace quillmark
