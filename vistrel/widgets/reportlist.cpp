/*
 * Shows a row model as a flat, read-only table and turns left-button mouse events into row
 * signals. The mouse handlers let QTreeView act first, then read the selection through
 * selectedRow(), so the reported row comes from the selection and not from the cursor position.
 */
#include "vistrel/widgets/reportlist.h"

#include "vistrel/rowlistmodel.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace vistrel {

ReportList::ReportList(RowListModel* model, const QList<int>& widths, QWidget* parent) : QTreeView(parent)
{
    setModel(model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // Needs the model set above, since the header has no columns before that. Widths {120, 0, 80}
    // show columns 0 and 2 and hide column 1.
    for (int c = 0; c < widths.size(); ++c) {
        if (widths.at(c) == 0)
            setColumnHidden(c, true);
        else
            setColumnWidth(c, widths.at(c));
    }
}

int ReportList::selectedRow() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ReportList::selectRow(int row)
{
    const QModelIndex index = model()->index(row, 0);
    // A row outside the model, such as -1, leaves the present selection as it is.
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void ReportList::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit rowClicked(selectedRow());
}

void ReportList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends press, release, double-click, release, so rowClicked fires both before and after
    // rowDoubleClicked.
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit rowDoubleClicked(selectedRow());
}

} // namespace vistrel
