#pragma once

#include <QString>
#include <QStringList>

namespace qmk {

// What a flow may ask of the user. Flows never open a dialog themselves: the program passes a
// Prompter that shows Qt dialogs, tests pass a scripted one that records every call.
// Methods added later must come with a default body so existing doubles keep compiling.
class Prompter
{
public:
    enum class Icon { None, Information, Warning, Error, Question };

    virtual ~Prompter() = default;

    // A message box with an OK button.
    virtual void message(Icon icon, const QString& caption, const QString& text) = 0;
    // A Yes/No question. Returns false only when the user answered No.
    virtual bool askYesNo(Icon icon, const QString& caption, const QString& text) = 0;
    // The open-file dialog with multiple selection: full paths, empty when cancelled.
    virtual QStringList pickFiles(const QString& title, const QString& filter) = 0;
    // The browse-for-folder dialog: the chosen folder, empty when cancelled.
    virtual QString pickFolder(const QString& title) = 0;
    // The save-file dialog: the chosen path, empty when cancelled.
    virtual QString pickSaveFile(const QString& title, const QString& suggestedName, const QString& filter)
    {
        Q_UNUSED(title)
        Q_UNUSED(suggestedName)
        Q_UNUSED(filter)
        return {};
    }
    // A message with a text the user can select and copy (an address, a path) below it.
    virtual void showCopyable(const QString& caption, const QString& text, const QString& copyable)
    {
        message(Icon::Information, caption, text + QLatin1Char('\n') + copyable);
    }
};

} // namespace qmk
