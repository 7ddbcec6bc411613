/*
 * Serves rows of texts to Qt's views as a flat, read-only table whose width comes from the
 * captions. Each change is wrapped in the matching begin and end calls, so attached views stay in
 * step with m_rows.
 */
#include "vistrel/rowlistmodel.h"

namespace vistrel {

RowListModel::RowListModel(const QStringList& captions, QObject* parent)
    : QAbstractTableModel(parent), m_captions(captions)
{
}

int RowListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children; only the root reports rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RowListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant RowListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return cell(index.row(), index.column());
}

QVariant RowListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_captions.size())
        return {};
    return m_captions.at(section);
}

QString RowListModel::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const QStringList& cells = m_rows.at(row);
    // A row may be shorter than the captions: with 4 captions and 2 cells, columns 2 and 3 read as
    // empty text.
    return column >= 0 && column < cells.size() ? cells.at(column) : QString();
}

void RowListModel::clear()
{
    // An empty list sends no reset, so views keep their state.
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void RowListModel::appendRow(const QStringList& row)
{
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.append(row);
    endInsertRows();
}

void RowListModel::setRows(const QList<QStringList>& rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

} // namespace vistrel
