#pragma once

#include <QString>
#include <QUrl>

namespace qmk {

class Desktop;
class Prompter;

// Opening an address, a folder or a file's place through the Desktop; when nothing on the system
// can (no browser, no file manager), the address or path is shown in a box the player can copy
// it from, instead of nothing visible happening. Each returns whether the Desktop opened it.
namespace DesktopFallback {
bool openUrl(Desktop& desktop, Prompter& prompter, const QUrl& url);
bool openFolder(Desktop& desktop, Prompter& prompter, const QString& path);
bool revealFile(Desktop& desktop, Prompter& prompter, const QString& path);
} // namespace DesktopFallback

} // namespace qmk
