/*
 * Tells whether the machine is online by fetching one configured address and handing a yes or no
 * to a callback.
 */
#include "quillmark/shell/onlineprobe.h"

#include "common/net/documentfetch.h"
#include "common/settings/makerconfig.h"
#include "common/settings/makersettings.h"

#include <QTimer>

using namespace qmk;

namespace quillmark {

namespace OnlineProbe {
namespace {
constexpr int ProbeTimeoutMs = 5000;
}

void Test(const MakerConfig& maker, QObject* context, std::function<void(bool)> done)
{
    const QUrl probe(maker.read(MakerSettings::OnlineProbe));
    if (!probe.isValid() || probe.isEmpty()) {
        // Posted to the event loop instead of called here, so `done` runs only after Test() has
        // returned.
        QTimer::singleShot(0, context, [done] { done(true); });
        return;
    }
    DocumentFetch::get(
        probe, context, [done](DocumentFetch::Result r) { done(r.has_value()); }, ProbeTimeoutMs);
}
} // namespace OnlineProbe

} // namespace quillmark
