#include "quillmark/kit/shellresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the resource's init function where it is used, so it is called from
// the global namespace.
static void initShellResourcesOnce()
{
    Q_INIT_RESOURCE(shell);
    Q_INIT_RESOURCE(maintenance);
}

namespace quillmark {

void InitShellResources()
{
    static const bool done = (initShellResourcesOnce(), true);
    Q_UNUSED(done)
}

} // namespace quillmark
