#include "common/widgets/systemdesktop.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>

namespace qmk {

bool SystemDesktop::revealFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    if (!file.exists()) // nothing to select: show the folder it would be in
        return openFolder(file.absolutePath());
    const QString folder = file.absolutePath();

    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a file manager on the bus, the folder opens the ordinary way, whose failure the
    // caller hears about (an asynchronous fallback could only fail unseen).
    if (!bus.isConnected() || !bus.interface() ||
        !bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.FileManager1")).value())
        return openFolder(folder);

    // The freedesktop file-manager interface selects the file in its folder. The call is
    // asynchronous so a slow or missing file manager never freezes the window; when nobody
    // answers it, the folder is opened instead.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(file.absoluteFilePath()).toString()} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [folder](QDBusPendingCallWatcher* w) {
                         if (w->isError())
                             QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
                         w->deleteLater();
                     });
    return true;
}

} // namespace qmk
