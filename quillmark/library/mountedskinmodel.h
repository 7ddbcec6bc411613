#pragma once

#include "library/mountrecord.h"

#include <QAbstractTableModel>
#include <QList>

// The mounted-skin list: one row per MountRecord, five columns (hero name, file name, mount time,
// status, path). Row n always mirrors record n + 1 of the record file; the flows that change a
// row change the record in the same step.
class MountedSkinModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { HeroColumn = 0, FileColumn = 1, TimeColumn = 2, StatusColumn = 3, PathColumn = 4 };
    static constexpr int ColumnCount = 5;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The row's record. It is assured that 0 <= row < rowCount().
    const MountRecord& record(int row) const { return m_rows.at(row); }
    const QList<MountRecord>& records() const { return m_rows; }

    void setRecords(const QList<MountRecord>& records);
    void append(const MountRecord& record);
    void removeAt(int row);
    void setText(int row, int column, const QString& text);

    // Captions and widths of the five columns; the path column is zero wide.
    static QString caption(int column);
    static int width(int column);

private:
    QList<MountRecord> m_rows;
};
