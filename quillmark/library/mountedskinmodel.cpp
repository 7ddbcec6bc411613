#include "quillmark/library/mountedskinmodel.h"

#include "quillmark/library/mountedskins.h"

#include "common/text/timetext.h"

#include <QCoreApplication>
#include <array>

using namespace qmk;

namespace quillmark {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(MountedSkinModel)
};
struct ColumnInfo
{
    const char* caption;
    int width;
};
constexpr std::array<ColumnInfo, MountedSkinModel::ColumnCount> Columns{{
    {QT_TRANSLATE_NOOP("MountedSkinModel", "英雄名"), 100},
    {QT_TRANSLATE_NOOP("MountedSkinModel", "文件名"), 200},
    {QT_TRANSLATE_NOOP("MountedSkinModel", "挂载时间"), 200},
    {QT_TRANSLATE_NOOP("MountedSkinModel", "状态"), 50},
    {QT_TRANSLATE_NOOP("MountedSkinModel", "路径"), 0},
}};
} // namespace

MountedSkinModel::MountedSkinModel(const MountedSkins& store, QObject* parent)
    : QAbstractTableModel(parent), m_store(store), m_rows(store.rows())
{
    countHeroes();
    connect(&store, &MountedSkins::reset, this, [this] {
        beginResetModel();
        m_rows = m_store.rows();
        countHeroes();
        endResetModel();
    });
    connect(&store, &MountedSkins::appended, this, [this](int first, int last) {
        beginInsertRows({}, first, last);
        bool crossed = false;
        for (int row = first; row <= last; ++row) {
            m_rows.insert(row, m_store.at(row));
            crossed |= count(m_rows.at(row), +1);
        }
        endInsertRows();
        if (crossed)
            markSameHero();
    });
    connect(&store, &MountedSkins::removed, this, [this](int first, int last) {
        bool crossed = false;
        for (int row = first; row <= last; ++row)
            crossed |= count(m_rows.at(row), -1);
        beginRemoveRows({}, first, last);
        m_rows.remove(first, last - first + 1);
        endRemoveRows();
        if (crossed)
            markSameHero();
    });
    connect(&store, &MountedSkins::changed, this, [this](int first, int last) {
        bool crossed = false;
        for (int row = first; row <= last; ++row) {
            crossed |= count(m_rows.at(row), -1);
            m_rows[row] = m_store.at(row);
            crossed |= count(m_rows.at(row), +1);
        }
        emit dataChanged(index(first, 0), index(last, ColumnCount - 1),
                         {Qt::DisplayRole, Qt::ToolTipRole, SameHeroRole});
        if (crossed)
            markSameHero();
    });
}

void MountedSkinModel::countHeroes()
{
    m_enabledPerHero.clear();
    for (const MountRecord& r : m_rows)
        count(r, +1);
}

bool MountedSkinModel::count(const MountRecord& record, int delta)
{
    if (record.status != MountRecord::StatusEnabled)
        return false;
    int& enabled = m_enabledPerHero[record.heroName];
    const bool markedBefore = enabled >= 2;
    enabled += delta;
    const bool markedAfter = enabled >= 2;
    if (enabled <= 0)
        m_enabledPerHero.remove(record.heroName);
    return markedBefore != markedAfter;
}

void MountedSkinModel::markSameHero()
{
    // A hero's count crossed two: the marks of its other rows, anywhere in the list, changed.
    // One signal for the whole column; the view repaints only what it shows.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1), {SameHeroRole});
}

QStringList MountedSkinModel::sameHeroEnabled(const QList<MountRecord>& rows, int row)
{
    QStringList out;
    const MountRecord& mine = rows.at(row);
    for (int r = 0; r < rows.size(); ++r)
        if (r != row && rows.at(r).status == MountRecord::StatusEnabled &&
            rows.at(r).heroName == mine.heroName)
            out << rows.at(r).fileName;
    return out;
}

QString MountedSkinModel::sameHeroLegend()
{
    return Tx::tr("橙色：同一英雄启用了多个皮肤");
}

QString MountedSkinModel::overrideText(const QString& fileName, const QStringList& others)
{
    // A few names say enough; naming every one would make a report of many skins of one hero
    // grow with the square of their number.
    constexpr int Named = 3;
    if (others.size() <= Named)
        return Tx::tr("「%1」与已启用的「%2」替换同一英雄，游戏只会加载其中一个。")
            .arg(fileName, others.join(Tx::tr("」「")));
    return Tx::tr("「%1」与已启用的「%2」等 %3 个皮肤替换同一英雄，游戏只会加载其中一个。")
        .arg(fileName, others.mid(0, Named).join(Tx::tr("」「")))
        .arg(others.size());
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
    const MountRecord& r = m_rows.at(index.row());
    // Painting asks for the mark of every visible cell: a lookup, not a walk over the rows.
    const bool marked = r.status == MountRecord::StatusEnabled && m_enabledPerHero.value(r.heroName) >= 2;
    if (role == SameHeroRole)
        return marked;
    // The orange of a marked row is explained where the pointer rests on it.
    if (role == Qt::ToolTipRole && marked)
        return overrideText(r.fileName, sameHeroEnabled(m_rows, index.row())) + QLatin1Char('\n') +
               sameHeroLegend();
    // The record keeps "启用"/"停用" as stored; the list shows them in the interface language.
    if ((role == Qt::DisplayRole || role == Qt::ToolTipRole) && index.column() == StatusColumn)
        return QCoreApplication::translate("MountRecord", r.status.toUtf8().constData());
    // The stored mount time stays as it is; the list writes it in the interface language.
    if ((role == Qt::DisplayRole || role == Qt::ToolTipRole) && index.column() == TimeColumn)
        return ShownTimeText(r.mountTime);
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return r.text(index.column());
    if (role == DisabledRole)
        return r.status == MountRecord::StatusDisabled;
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
    return Tx::tr(Columns.at(column).caption);
}

int MountedSkinModel::width(int column)
{
    return Columns.at(column).width;
}

} // namespace quillmark
