#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

namespace qmk {
class InstanceChannel;
} // namespace qmk

namespace quillmark {

// The running QuillMark's side of a second start: listens on the instance channel, brings the
// window forward on every message, and hands on the files the second start was given (skin
// archives opened with the program, say), for whoever wants to take them.
class SecondStart final : public QObject
{
    Q_OBJECT
public:
    SecondStart(const QString& runDir, std::function<void()> raiseWindow, QObject* parent = nullptr);
    ~SecondStart() override;

    // Starts listening; call once this copy holds the instance guard.
    bool listen();

    // What a second start sends: its arguments after the program name, each one that names an
    // existing file turned into an absolute path (the running copy has another working folder).
    static QStringList forwardedArguments(const QStringList& commandLine);

signals:
    // The files a second start named, as absolute paths; not emitted when it named none.
    void filesReceived(const QStringList& files);

private:
    void received(const QStringList& arguments);

    qmk::InstanceChannel* m_channel;
    std::function<void()> m_raiseWindow;
};

} // namespace quillmark
