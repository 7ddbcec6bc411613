#pragma once

#include <QString>

namespace quillmark {

// What the repair center flow changes on its window. The window implements it; tests record it.
// All calls come on the user-interface thread.
class RepairCenterUi
{
public:
    enum Page { StartPage = 0, ResultPage = 1, KnownProblemsPage = 2 };

    virtual ~RepairCenterUi() = default;

    virtual void showPage(Page page) = 0;
    virtual void setStatusText(const QString& text) = 0;
    virtual void clearDetail() = 0;
    // Appends to the end of the detail box; `text` is one or more whole lines as the scan wrote them.
    virtual void appendDetail(const QString& text) = 0;
    virtual void setRescanVisible(bool visible) = 0;
    virtual void setExportVisible(bool visible) = 0;
    // Busy: the window's controls refuse the user's input but keep repainting.
    virtual void setBusy(bool busy) = 0;
    virtual void showToast(const QString& text) = 0;
};

} // namespace quillmark
