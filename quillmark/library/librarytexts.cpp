/*
 * Fills the row count and the selection count into one translated line of text.
 */
#include "quillmark/library/librarytexts.h"

namespace quillmark {

#include <QCoreApplication>

namespace LibraryTexts {
QString countText(int rows, int selected)
{
    return QCoreApplication::translate("LibraryTexts", "共%1条，选中%2条").arg(rows).arg(selected);
}
} // namespace LibraryTexts

} // namespace quillmark
