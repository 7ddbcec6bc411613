#include "quillmark/library/undorun.h"

#include <QTimer>

using namespace qmk;

namespace quillmark {

UndoRun::UndoRun(MountedSkins& store, QObject* parent) : QObject(parent), m_store(store) {}

UndoRun::~UndoRun()
{
    m_worker.stop();
    // Cut short: the archive in hand is closed as its work left it, and the action ends here.
    if (m_pending)
        m_store.finish(*m_pending);
    if (m_running && m_intent >= 0)
        m_store.endAction();
}

void UndoRun::start(qint64 batch, bool backTo)
{
    if (m_running)
        return;
    m_running = true;
    m_plan = m_store.planUndo(batch, backTo);
    m_ok = !m_plan.isEmpty() || (backTo && m_store.error().isEmpty());
    m_error = m_store.error();
    m_action = 0;
    m_intent = -1;
    // Even a plan with nothing in it ends on the event loop, as every run does.
    QTimer::singleShot(0, this, &UndoRun::next);
}

void UndoRun::failed()
{
    m_ok = false;
    if (m_error.isEmpty())
        m_error = m_store.error();
}

void UndoRun::next()
{
    while (m_action < m_plan.size()) {
        const MountedSkins::UndoAction& action = m_plan[m_action];
        if (m_intent < 0) {
            if (!m_store.beginUndoOf(action)) {
                failed();
                ++m_action;
                continue;
            }
            m_intent = 0;
        }
        if (m_intent >= action.batch.intents.size()) {
            m_store.endAction();
            ++m_action;
            m_intent = -1;
            continue;
        }
        auto change = std::make_shared<MountedSkins::PendingChange>();
        const MountedSkins::UndoStep step = m_store.prepareUndo(action.batch.intents[m_intent++], *change);
        if (step == MountedSkins::UndoStep::Failed)
            failed();
        if (step != MountedSkins::UndoStep::Pending) {
            // One archive per turn of the event loop: the window repaints in between.
            QTimer::singleShot(0, this, &UndoRun::next);
            return;
        }
        m_pending = change;
        m_worker.post([this, change] {
            change->work();
            QMetaObject::invokeMethod(
                this,
                [this, change] {
                    m_pending.reset();
                    if (!m_store.finish(*change))
                        failed();
                    next();
                },
                Qt::QueuedConnection);
        });
        return;
    }
    end();
}

void UndoRun::end()
{
    m_running = false;
    emit finished(m_ok, m_ok ? QString() : m_error);
}

} // namespace quillmark
