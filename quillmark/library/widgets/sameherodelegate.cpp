#include "quillmark/library/widgets/sameherodelegate.h"

#include "quillmark/library/mountedskinmodel.h"

namespace quillmark {

void SameHeroDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(MountedSkinModel::SameHeroRole).toBool()) {
        option->palette.setColor(QPalette::Text, QColor(201, 87, 0));
        option->palette.setColor(QPalette::HighlightedText, QColor(255, 226, 196));
    }
}

} // namespace quillmark
