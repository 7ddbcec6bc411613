#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

namespace quillmark {

// Files handed to QuillMark from outside the window: on its command line at the first start
// ("open with" in a file manager, the desktop entry's %F), or forwarded by a second start to the
// running instance. They wait here until the window is free, then go as one batch: the skin
// archives into one mount run (its progress, cancel, reasons and replace questions), the
// ".map"/".sou" packs to the pack manager as if dropped on it. A file given again while it
// waits, or while its batch runs, is taken once.
//
// User-interface thread.
class OpenedFiles final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Takes command-line arguments (options, those starting with "-", are skipped; folders and
    // missing files too). Emits waiting() when something new waits.
    void add(const QStringList& arguments);

    // The archives waiting, in the order given, now taken out of the queue. They count as
    // "running" until finished() is called, so the same files given meanwhile are not queued again.
    QStringList takeArchives();
    QStringList takePacks();
    void finished();
    bool hasWaiting() const { return !m_archives.isEmpty() || !m_packs.isEmpty(); }

    static bool isPack(const QString& path);

signals:
    void waiting();

private:
    QStringList m_archives;
    QStringList m_packs;
    QSet<QString> m_known; // waiting or running, by canonical path
};

} // namespace quillmark
