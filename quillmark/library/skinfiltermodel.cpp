#include "quillmark/library/skinfiltermodel.h"

#include "quillmark/library/mountedskinmodel.h"

using namespace qmk;

namespace quillmark {

SkinFilterModel::SkinFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {}

void SkinFilterModel::setSearchText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == m_text)
        return;
    m_text = trimmed;
    // Qt 6.4 has no begin/endFilterChange; invalidateFilter() re-runs the rows once.
    invalidateFilter();
}

bool SkinFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_text.isEmpty())
        return true;
    // The list's own model is read directly: no QVariant per cell, 5,000 rows per keystroke.
    if (const auto* skins = qobject_cast<const MountedSkinModel*>(sourceModel())) {
        const MountRecord& r = skins->record(sourceRow);
        return r.heroName.contains(m_text, Qt::CaseInsensitive) ||
               r.fileName.contains(m_text, Qt::CaseInsensitive);
    }
    const QAbstractItemModel* source = sourceModel();
    for (int column : {MountedSkinModel::HeroColumn, MountedSkinModel::FileColumn}) {
        const QString value = source->index(sourceRow, column, sourceParent).data(Qt::DisplayRole).toString();
        if (value.contains(m_text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace quillmark
