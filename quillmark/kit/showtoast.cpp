#include "kit/showtoast.h"

#include "kit/toastwindow.h"

#include <QPointer>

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

ToastWindow* CurrentToast()
{
    return current();
}

void CloseToast()
{
    if (ToastWindow* toast = current())
        toast->close();
}
