#pragma once

#include <QStringList>

class QMimeData;

namespace quillmark {

// The local files (not folders, not remote addresses) in a drag's data, in the order dragged.
QStringList droppedFiles(const QMimeData* data);

// Dropped files by what the main window does with them: skin archives (".zip") are mounted, map
// and voice packs (".map", ".sou") go to the pack manager, anything else is refused. Suffixes in
// any letter case; each list keeps the dragged order.
struct DroppedKinds
{
    QStringList skins;
    QStringList packs;
    QStringList others;
};
DroppedKinds sortDropped(const QStringList& paths);

} // namespace quillmark
