#include "quillmark/kit/linklabel.h"

#include "common/widgets/clicklabel.h"

ClickLabel* LinkLabel(const QString& text, QWidget* parent)
{
    auto* label = new ClickLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #1a6fd1;"));
    return label;
}
