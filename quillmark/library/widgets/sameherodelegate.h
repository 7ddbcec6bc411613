#pragma once

#include <QStyledItemDelegate>

namespace quillmark {

// Draws the skin list's rows; a row that replaces the same hero as another enabled row is drawn in
// a warning colour (its tooltip, from the model, names the others).
class SameHeroDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace quillmark
