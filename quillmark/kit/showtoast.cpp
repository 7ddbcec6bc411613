/*
 * Keeps to one toast through a shared QPointer, which empties itself once the closed toast is
 * deleted, so that the next can be shown.
 */
#include "quillmark/kit/showtoast.h"

#include "quillmark/kit/toastwindow.h"

#include <QPointer>

namespace quillmark {

namespace {
QPointer<ToastWindow>& current()
{
    static QPointer<ToastWindow> toast;
    return toast;
}
} // namespace

void ShowToast(const QString& text)
{
    if (current())
        return;
    auto* toast = new ToastWindow(text);
    current() = toast;
    toast->show();
}

bool ShowToast(const QString& text, std::function<void()> onClick)
{
    // Tested here too: the other overload drops the text silently, and onClick would then be
    // connected to the older toast.
    if (current())
        return false;
    ShowToast(text);
    ToastWindow* toast = current();
    QObject::connect(toast, &ToastWindow::clicked, toast, [toast, onClick = std::move(onClick)] {
        toast->dismiss();
        if (onClick)
            onClick();
    });
    return true;
}

ToastWindow* CurrentToast()
{
    return current();
}

void CloseToast()
{
    if (ToastWindow* toast = current())
        toast->close();
}

} // namespace quillmark
