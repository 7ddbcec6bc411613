#pragma once

#include <QString>

class ToastWindow;

// Shows a toast with one line of text, unless one is already on screen: then the text is dropped,
// not queued. User-interface thread only.
void ShowToast(const QString& text);
// The toast on screen, or nullptr.
ToastWindow* CurrentToast();
// Closes the toast on screen at once (the exit clean-up).
void CloseToast();
