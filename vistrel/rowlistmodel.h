#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace vistrel {

// One report-style list of the search tool: rows of texts under fixed column captions. Columns
// whose captions name links are kept like any other; the window decides which ones it shows.
class RowListModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RowListModel(const QStringList& captions, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const QStringList& captions() const { return m_captions; }
    // The text of a cell; empty text for a row or column that does not exist.
    QString cell(int row, int column) const;
    QStringList row(int row) const
    {
        return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QStringList();
    }
    int size() const { return int(m_rows.size()); }

    void clear();
    // Appends a row at the end; missing cells read as empty text.
    void appendRow(const QStringList& row);
    // Replaces every row at once (one reset for the view).
    void setRows(const QList<QStringList>& rows);

private:
    QStringList m_captions;
    QList<QStringList> m_rows;
};

} // namespace vistrel
