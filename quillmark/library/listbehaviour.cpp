/*
 * Works out the panel's position, its toggle caption and the row a double click acts on from the
 * values passed in, keeping no state. Row numbers are checked against the list before a record is
 * read, so one out of range yields the neutral caption or false.
 */
#include "quillmark/library/listbehaviour.h"

#include "common/ui/desktop.h"
#include "common/ui/desktopfallback.h"
#include "quillmark/library/mountedskinmodel.h"
#include "quillmark/library/quillmarkapp.h"

#include <QCoreApplication>
#include <algorithm>

using namespace qmk;

namespace quillmark {

namespace ListBehaviour {
QPoint panelPosition(QPoint pointer)
{
    // Each axis is capped on its own: a pointer at (600, 100) gives (516, 110).
    return {std::min(pointer.x() + 10, PanelMaxLeft), std::min(pointer.y() + 10, PanelMaxTop)};
}

QString toggleCaption(const MountedSkinModel& skins, const QList<int>& selectedRows)
{
    if (selectedRows.size() != 1)
        return ToggleBoth();
    const int row = selectedRows.first();
    if (row < 0 || row >= skins.rowCount())
        return ToggleBoth();
    const QString& caption = skins.record(row).status == MountRecord::StatusEnabled
                                 ? MountRecord::StatusDisabled
                                 : MountRecord::StatusEnabled;
    // The stored status word itself is the lookup key, in the same context the list's status
    // column uses.
    return QCoreApplication::translate("MountRecord", caption.toUtf8().constData());
}

int currentRow(const QList<int>& selectedRows)
{
    return selectedRows.isEmpty() ? -1 : *std::min_element(selectedRows.begin(), selectedRows.end());
}

bool revealCurrent(QuillMarkApp& app, const QList<int>& selectedRows)
{
    const int row = currentRow(selectedRows);
    if (row < 0 || row >= app.skins().rowCount())
        return false;
    DesktopFallback::revealFile(app.desktop(), app.prompter(), app.skins().record(row).path);
    return true;
}
} // namespace ListBehaviour

} // namespace quillmark
