/*
 * Fetches one document and reports true only if its whole body equals the expected word.
 */
#include "vistrel/startupcheck.h"

#include "common/net/documentfetch.h"

using namespace qmk;

namespace vistrel {

bool StartupCheck::accepts(const QByteArray& body)
{
    return body == QByteArrayLiteral("vistrel");
}

void StartupCheck::run(const QUrl& document, QObject* context, std::function<void(bool)> done)
{
    DocumentFetch::get(document, context, [done = std::move(done)](DocumentFetch::Result body) {
        // The result is tested before it is dereferenced, because a failed fetch carries no body.
        done(body && accepts(*body));
    });
}

} // namespace vistrel
