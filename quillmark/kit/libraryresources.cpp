#include "quillmark/kit/libraryresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the resource's init function where it is used, so it is called from
// the global namespace.
static void registerLibraryResources()
{
    Q_INIT_RESOURCE(library);
}

namespace quillmark {

void InitLibraryResources()
{
    static const bool done = (registerLibraryResources(), true);
    Q_UNUSED(done)
}

} // namespace quillmark
