/*
 * Passes an address, folder or file to the Desktop and, when that reports failure, shows the same
 * target through the Prompter so it can still be copied by hand. The return value stays the
 * Desktop's own answer, so a caller gets false even though the user has already seen the box.
 */
#include "common/ui/desktopfallback.h"

#include "common/ui/desktop.h"
#include "common/ui/prompter.h"

#include <QCoreApplication>
#include <QDir>

namespace qmk {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(DesktopFallback)
};

QString caption()
{
    // An empty application name would leave the box without a title, so a fixed one stands in.
    return QCoreApplication::applicationName().isEmpty() ? QStringLiteral("QuillMark")
                                                         : QCoreApplication::applicationName();
}
} // namespace

namespace DesktopFallback {
bool openUrl(Desktop& desktop, Prompter& prompter, const QUrl& url)
{
    if (desktop.openUrl(url))
        return true;
    prompter.showCopyable(caption(), Tx::tr("没有找到可以打开此网址的浏览器，请复制网址后在浏览器中打开："),
                          url.toString());
    return false;
}

bool openFolder(Desktop& desktop, Prompter& prompter, const QString& path)
{
    if (desktop.openFolder(path))
        return true;
    // The path appears with the platform's separators, on Windows "C:/a/b" as "C:\a\b", ready to
    // paste.
    prompter.showCopyable(caption(), Tx::tr("没有找到可以打开此文件夹的文件管理器，文件夹位置："),
                          QDir::toNativeSeparators(path));
    return false;
}

bool revealFile(Desktop& desktop, Prompter& prompter, const QString& path)
{
    if (desktop.revealFile(path))
        return true;
    prompter.showCopyable(caption(), Tx::tr("没有找到可以显示此文件的文件管理器，文件位置："),
                          QDir::toNativeSeparators(path));
    return false;
}
} // namespace DesktopFallback

} // namespace qmk
