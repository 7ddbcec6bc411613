#pragma once

#include <QString>
#include <functional>

namespace quillmark {

class ToastWindow;

// Shows a toast with one line of text, unless one is already on screen: then the text is dropped,
// not queued. User-interface thread only.
void ShowToast(const QString& text);
// The same with an action for a click on the toast (the toast then slides out). Returns whether
// the toast was shown (false while another one is on screen).
bool ShowToast(const QString& text, std::function<void()> onClick);
// The toast on screen, or nullptr.
ToastWindow* CurrentToast();
// Closes the toast on screen at once (the exit clean-up).
void CloseToast();

} // namespace quillmark
