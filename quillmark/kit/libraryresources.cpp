#include "quillmark/kit/libraryresources.h"

#include <QtGlobal>

static void registerLibraryResources()
{
    Q_INIT_RESOURCE(library);
}

void InitLibraryResources()
{
    static const bool done = (registerLibraryResources(), true);
    Q_UNUSED(done)
}
