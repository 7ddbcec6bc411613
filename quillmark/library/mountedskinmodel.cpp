#include "library/mountedskinmodel.h"

#include "library/mountedskins.h"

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

MountedSkinModel::MountedSkinModel(const MountedSkins& store, QObject* parent)
    : QAbstractTableModel(parent), m_store(store), m_rows(store.rows())
{
    connect(&store, &MountedSkins::reset, this, [this] {
        beginResetModel();
        m_rows = m_store.rows();
        endResetModel();
    });
    connect(&store, &MountedSkins::appended, this, [this](int row) {
        beginInsertRows({}, row, row);
        m_rows.insert(row, m_store.at(row));
        endInsertRows();
    });
    connect(&store, &MountedSkins::removed, this, [this](int row) {
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    });
    connect(&store, &MountedSkins::changed, this, [this](int row) {
        m_rows[row] = m_store.at(row);
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1), {Qt::DisplayRole, Qt::ToolTipRole});
    });
}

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

QString MountedSkinModel::caption(int column)
{
    return QString::fromUtf8(Columns.at(column).caption);
}

int MountedSkinModel::width(int column)
{
    return Columns.at(column).width;
}
