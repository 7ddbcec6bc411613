#pragma once

#include "common/ui/prompter.h"

#include <QPointer>

class QMessageBox;
#include <QWidget>

namespace qmk {

// The Prompter the programs use: Qt message boxes and file dialogs, modal to the parent window
// when one is set. Runs on the window thread only.
class QtPrompter final : public Prompter
{
public:
    explicit QtPrompter(QWidget* parent = nullptr);

    // The window that owns the dialogs; may change once the main window exists.
    void setParentWidget(QWidget* parent);

    void message(Icon icon, const QString& caption, const QString& text) override;
    bool askYesNo(Icon icon, const QString& caption, const QString& text) override;
    QStringList pickFiles(const QString& title, const QString& filter) override;
    QString pickFolder(const QString& title) override;
    QString pickSaveFile(const QString& title, const QString& suggestedName, const QString& filter) override;
    // The text, the copyable text in a read-only box (selected, so Ctrl+C copies it), a "复制"
    // button that puts it on the clipboard, and OK.
    void showCopyable(const QString& caption, const QString& text, const QString& copyable) override;

    // Turns a Windows-style filter ("ZIP皮肤资源文件|*.zip", pairs of description and patterns
    // separated by "|") into Qt's form ("ZIP皮肤资源文件 (*.zip)"); a Qt filter passes unchanged.
    static QString qtFilter(const QString& filter);

    // A text taller than the screen leaves room for the buttons: it scrolls inside the box.
    static void fitToScreen(QMessageBox& box);

private:
    QPointer<QWidget> m_parent;
    // Every file and folder dialog starts where the last one ended (for this run of the program).
    QString m_lastFolder;
};

} // namespace qmk
