/*
 * Switches the selected skins on or off as one recorded action of the store. begin opens that
 * action, step handles one row per call, and end closes it and shows what was gathered. Errors
 * reach the job through the store's errorRaised signal rather than return values, so the slot and
 * the three stages share the error list and its counter.
 */
#include "quillmark/library/skintoggle.h"

#include "common/ui/prompter.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/mountedskinmodel.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/quillmarkapp.h"
#include "quillmark/library/skinlistui.h"
#include "quillmark/library/storetexts.h"

#include <QCoreApplication>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(SkinToggle)
};
} // namespace

using namespace qmk;

namespace quillmark {

SkinToggle::SkinToggle(QuillMarkApp& app, SkinListUi& ui, QList<int> selectedRows, QObject* parent)
    : ListJob(app, ui, parent), m_rows(existingRowsInOrder(std::move(selectedRows)))
{
    // The engine's refusal stays silent, but a record the store could not write is said: the
    // switch did not happen and the player must know why.
    connect(&app.store(), &MountedSkins::errorRaised, this, [this](const QString& text) {
        ++m_errorsRaised;
        if (!m_errors.contains(text))
            m_errors << text;
    });
}

bool SkinToggle::begin()
{
    // Returning false here leaves no action open, so endAction is not owed.
    if (m_rows.isEmpty())
        return false;
    m_ui.hideRowPanel(true);
    if (!m_app.requireGameDir())
        return false;
    // An id of 0 means no action was opened; whatever errorRaised delivered meanwhile is shown at
    // once.
    if (m_app.store().beginAction(StoreTexts::ActionToggle) != 0)
        return true;
    reportErrors();
    return false;
}

void SkinToggle::reportErrors()
{
    if (m_errors.isEmpty())
        return;
    m_app.prompter().message(Prompter::Icon::Error, LibraryTexts::Caption,
                             m_errors.join(QStringLiteral("\r\n")));
    m_errors.clear();
}

bool SkinToggle::step()
{
    if (m_next >= m_rows.size())
        return false;
    const int row = m_rows.at(m_next++);
    announce(m_app.store().at(row).fileName);
    // A refused switch leaves the row as it was, silently.
    const bool enabling = m_app.store().at(row).status == MountRecord::StatusDisabled;
    // The counter is compared because m_errors drops repeated texts: if two rows fail with the
    // same reason, the list stays at one entry while the counter goes from 1 to 2, so both names
    // are kept.
    const int errorsBefore = m_errorsRaised;
    const bool switched = m_app.store().setEnabled(row, enabling);
    if (!switched && m_errorsRaised > errorsBefore)
        m_unswitched << m_app.store().at(row).fileName;
    if (switched && enabling) {
        // Asked after the switch, so the rows already show this one as enabled.
        const QStringList others = MountedSkinModel::sameHeroEnabled(m_app.store().rows(), row);
        if (!others.isEmpty())
            m_overrides << MountedSkinModel::overrideText(m_app.store().at(row).fileName, others);
    }
    return true;
}

void SkinToggle::end()
{
    // Closing comes first so that an error raised by it still gets into the report below.
    m_app.store().endAction();
    if (!m_errors.isEmpty()) {
        m_errors.prepend(Tx::tr("以下皮肤未能切换启用状态：%1").arg(m_unswitched.join(Tx::tr("、"))));
        reportErrors();
    }
    if (!m_overrides.isEmpty())
        m_app.prompter().message(Prompter::Icon::Information, LibraryTexts::Caption,
                                 m_overrides.join(QStringLiteral("\r\n")));
}

} // namespace quillmark
