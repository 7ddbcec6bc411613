/*
 * Sets only the text and the colour; what a click does is left to the caller.
 */
#include "quillmark/kit/linklabel.h"

#include "common/widgets/clicklabel.h"

using namespace qmk;

namespace quillmark {

ClickLabel* LinkLabel(const QString& text, QWidget* parent)
{
    auto* label = new ClickLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #1a6fd1;"));
    return label;
}

} // namespace quillmark
