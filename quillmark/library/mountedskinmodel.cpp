#include "library/mountedskinmodel.h"

#include <array>

namespace {
struct ColumnInfo
{
    const char* caption;
    int width;
};
constexpr std::array<ColumnInfo, MountedSkinModel::ColumnCount> Columns{{
    {"英雄名", 100},
    {"文件名", 200},
    {"挂载时间", 200},
    {"状态", 50},
    {"路径", 0},
}};
} // namespace

int MountedSkinModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MountedSkinModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MountedSkinModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_rows.at(index.row()).text(index.column());
    return {};
}

QVariant MountedSkinModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return caption(section);
    return {};
}

void MountedSkinModel::setRecords(const QList<MountRecord>& records)
{
    beginResetModel();
    m_rows = records;
    endResetModel();
}

void MountedSkinModel::append(const MountRecord& record)
{
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.append(record);
    endInsertRows();
}

void MountedSkinModel::removeAt(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

void MountedSkinModel::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].setText(column, text);
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at, {Qt::DisplayRole});
}

QString MountedSkinModel::caption(int column)
{
    return QString::fromUtf8(Columns.at(column).caption);
}

int MountedSkinModel::width(int column)
{
    return Columns.at(column).width;
}
