#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPoint>
#include <QString>

namespace quillmark {

class MountedSkinModel;
class QuillMarkApp;

// How the mounted-skin list answers the mouse, apart from drawing.
namespace ListBehaviour {
// The row-action panel's top-left in main-window coordinates for a right click at `pointer`
// (also in main-window coordinates): 10 pixels right of and below the pointer, never further
// right than 516 or lower than 385.
QPoint panelPosition(QPoint pointer);
inline constexpr int PanelMaxLeft = 516;
inline constexpr int PanelMaxTop = 385;

// Caption of the panel's first button for the selected rows: with one row "停用" when its status
// is exactly "启用", else "启用"; with more rows "启/停".
QString toggleCaption(const MountedSkinModel& skins, const QList<int>& selectedRows);
inline QString ToggleBoth()
{
    return QCoreApplication::translate("ListBehaviour", "启/停");
}

// The current row: the lowest selected row, or -1.
int currentRow(const QList<int>& selectedRows);

// Double click: shows the current row's archive selected in the file browser. False when there is
// no current row.
bool revealCurrent(QuillMarkApp& app, const QList<int>& selectedRows);
} // namespace ListBehaviour

} // namespace quillmark
