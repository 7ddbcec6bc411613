/*
 * Polls a document on a timer and turns each answer into a status signal. Ticks and direct calls
 * share checkNow(), where m_inFlight prevents overlapping requests. m_noticeShown holds the last
 * notice request, so repeated failures emit showNotice() once.
 */
#include "tidemere/connectionmonitor.h"

#include "common/net/documentfetch.h"
#include "tidemere/tidemerenames.h"

using namespace qmk;

namespace tidemere {

ConnectionMonitor::ConnectionMonitor(const QUrl& testDocument, QObject* parent)
    : QObject(parent), m_url(testDocument)
{
    connect(&m_timer, &QTimer::timeout, this, &ConnectionMonitor::checkNow);
}

void ConnectionMonitor::start(int intervalMs)
{
    // The first tick comes after a full interval; checkNow() gives an earlier status.
    m_timer.start(intervalMs);
}

void ConnectionMonitor::stop()
{
    // Only the ticks end: a request already running still reports its result.
    m_timer.stop();
}

void ConnectionMonitor::checkNow()
{
    if (m_inFlight)
        return;
    m_inFlight = true;
    // A check never outlives the tick period by much: a hanging server reads as lost.
    const int timeout =
        m_timer.isActive() ? std::max(1000, m_timer.interval()) : DocumentFetch::DefaultTimeoutMs;
    DocumentFetch::get(
        m_url, this,
        [this](DocumentFetch::Result result) {
            // Cleared before the signals, so a directly connected slot can start another check.
            m_inFlight = false;
            if (result && *result == TidemereNames::TestAnswer) {
                emit statusChanged(true, ConnectedText());
                if (m_noticeShown) {
                    m_noticeShown = false;
                    emit closeNotice();
                }
            } else {
                emit statusChanged(false, LostText());
                if (!m_noticeShown) {
                    m_noticeShown = true;
                    emit showNotice();
                }
            }
        },
        timeout);
}

} // namespace tidemere
