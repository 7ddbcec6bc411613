#include "quillmark/library/librarytexts.h"

namespace quillmark {

namespace LibraryTexts {
QString countText(int rows, int selected)
{
    return QStringLiteral("共") + QString::number(rows) + QStringLiteral("条，选中") +
           QString::number(selected) + QStringLiteral("条");
}
} // namespace LibraryTexts

} // namespace quillmark
