#pragma once

#include <QTreeView>

namespace vistrel {

class RowListModel;

// A report-style list over a RowListModel: one selected row at most, column widths as given, a
// column of width 0 present but hidden (it holds a link). A mouse click or double-click anywhere
// on the list reports the row selected at that moment (-1 for none); keyboard selection changes
// report nothing.
class ReportList final : public QTreeView
{
    Q_OBJECT
public:
    ReportList(RowListModel* model, const QList<int>& widths, QWidget* parent = nullptr);

    // The selected row, or -1.
    int selectedRow() const;
    void selectRow(int row);

signals:
    void rowClicked(int row);
    void rowDoubleClicked(int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace vistrel
