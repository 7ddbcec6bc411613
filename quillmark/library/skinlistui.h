#pragma once

#include <QString>

namespace quillmark {

// What the list flows change on the main window. The window implements it; tests record it.
// All calls come on the user-interface thread.
class SkinListUi
{
public:
    virtual ~SkinListUi() = default;

    // Busy: the whole window refuses the user's input but keeps repainting.
    virtual void setBusy(bool busy) = 0;
    virtual void setStatusText(const QString& text) = 0;
    virtual void setCountText(const QString& text) = 0;
    virtual void setEmptyHintVisible(bool visible) = 0;
    // Hides the row-action panel; `disable` also disables it until the next right click.
    virtual void hideRowPanel(bool disable) = 0;
    virtual void showHomePage() = 0;
    virtual void showListPage() = 0;
    virtual void showToast(const QString& text) = 0;
    // Gives the main window the keyboard focus (after a mount run).
    virtual void activateWindow() {}
};

} // namespace quillmark
