#pragma once

#include "common/ui/desktop.h"

namespace qmk {

// The Desktop the programs use. Addresses open in the user's browser through the desktop's URL
// handler; only http, https and file addresses are opened, anything else is refused, so text
// from outside can never start some other protocol handler. Runs on the window thread.
class SystemDesktop final : public Desktop
{
public:
    bool openUrl(const QUrl& url) override;
    bool openFolder(const QString& path) override;
    // POSIX: the file manager's D-Bus ShowItems, else the folder is opened. Windows: Explorer
    // with "/select,".
    bool revealFile(const QString& path) override;
    bool startDetached(const QString& program, const QStringList& arguments = {},
                       const QString& workingDir = {}, qint64* pid = nullptr) override;
};

} // namespace qmk
