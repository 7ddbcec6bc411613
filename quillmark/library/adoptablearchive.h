#pragma once

#include <QString>

namespace quillmark {

// Whether a line of Game/ClientZips.txt names an archive that the repair scan may take into the
// records as a skin. Never: an empty line, the list's own name, a line with a path separator, a
// drive (':') or "..", the map pack's archive, the weekly assistant's "<hero>_Vesk.zip"
// archives, a stock archive of the game. Names are compared without regard to case, as the
// game's file system on Windows does.
bool isAdoptableArchive(const QString& line);

} // namespace quillmark
