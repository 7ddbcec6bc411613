#pragma once

#include "common/records/mountrecord.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>

namespace quillmark {

class MountedSkins;

// The mounted-skin list: one row per MountRecord, five columns (hero name, file name, mount time,
// status, path). A read-only view that follows the store's signals (row n is record n + 1 of the
// record file); nobody else changes it.
class MountedSkinModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { HeroColumn = 0, FileColumn = 1, TimeColumn = 2, StatusColumn = 3, PathColumn = 4 };
    // True for an enabled row that replaces the same hero as another enabled row (the game loads
    // only one of them). The view marks such rows; their tooltip names the others.
    static constexpr int SameHeroRole = Qt::UserRole + 1;
    // True for a disabled row (status exactly "停用"): the game does not load it, the view greys it.
    static constexpr int DisabledRole = Qt::UserRole + 2;
    static constexpr int ColumnCount = 5;

    explicit MountedSkinModel(const MountedSkins& store, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The row's record. It is assured that 0 <= row < rowCount().
    const qmk::MountRecord& record(int row) const { return m_rows.at(row); }
    const QList<qmk::MountRecord>& records() const { return m_rows; }

    // The file names of the enabled rows other than `row` whose hero is the hero of `row`.
    static QStringList sameHeroEnabled(const QList<qmk::MountRecord>& rows, int row);
    // "「b.zip」与已启用的「a.zip」替换同一英雄，游戏只会加载其中一个。"
    static QString overrideText(const QString& fileName, const QStringList& others);
    // What the orange of a marked row means, for the list's legend and the rows' tooltips.
    static QString sameHeroLegend();

    // Captions and widths of the five columns; the path column is zero wide.
    static QString caption(int column);
    static int width(int column);

private:
    void countHeroes();
    // Adds `delta` to the enabled count of the record's hero (nothing for a disabled record).
    // True when that took the hero across two enabled rows, so its other rows' marks changed.
    bool count(const qmk::MountRecord& record, int delta);
    void markSameHero();

    const MountedSkins& m_store;
    QHash<QString, int> m_enabledPerHero;
    QList<qmk::MountRecord> m_rows; // a copy, so the view's rows change only between begin/end calls
};

} // namespace quillmark
