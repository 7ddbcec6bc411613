/*
 * Changes a row's font and colours from two model roles, before the base class paints it.
 */
#include "quillmark/library/widgets/sameherodelegate.h"

#include "quillmark/library/mountedskinmodel.h"

namespace quillmark {

void SameHeroDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(MountedSkinModel::DisabledRole).toBool()) {
        // Greyed like a disabled control, still readable when selected.
        option->palette.setColor(QPalette::Text, QColor(150, 150, 150));
        option->font.setItalic(true);
    }
    // Comes after the grey so that a row with both roles ends up in the warning colour, still
    // italic.
    if (index.data(MountedSkinModel::SameHeroRole).toBool()) {
        option->palette.setColor(QPalette::Text, QColor(201, 87, 0));
        option->palette.setColor(QPalette::HighlightedText, QColor(255, 226, 196));
    }
}

} // namespace quillmark
