#pragma once

#include <QStringList>

class QMimeData;

namespace quillmark {

// The local files (not folders, not remote addresses) in a drag's data, in the order dragged.
QStringList droppedFiles(const QMimeData* data);

} // namespace quillmark
