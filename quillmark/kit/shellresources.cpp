#include "quillmark/kit/shellresources.h"

#include <QtGlobal>

static void initOnce()
{
    Q_INIT_RESOURCE(shell);
    Q_INIT_RESOURCE(maintenance);
}

void InitShellResources()
{
    static const bool done = (initOnce(), true);
    Q_UNUSED(done)
}
