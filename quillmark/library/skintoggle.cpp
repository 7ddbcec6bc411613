#include "quillmark/library/skintoggle.h"

#include "common/ui/prompter.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/mountedskinmodel.h"
#include "quillmark/library/quillmarkapp.h"
#include "quillmark/library/skinlistui.h"
#include "quillmark/library/storetexts.h"

using namespace qmk;

namespace quillmark {

SkinToggle::SkinToggle(QuillMarkApp& app, SkinListUi& ui, QList<int> selectedRows, QObject* parent)
    : ListJob(app, ui, parent), m_rows(existingRowsInOrder(std::move(selectedRows)))
{
}

bool SkinToggle::begin()
{
    if (m_rows.isEmpty())
        return false;
    m_ui.hideRowPanel(true);
    if (!m_app.requireGameDir())
        return false;
    return m_app.store().beginAction(StoreTexts::ActionToggle) != 0;
}

bool SkinToggle::step()
{
    if (m_next >= m_rows.size())
        return false;
    const int row = m_rows.at(m_next++);
    announce(m_app.store().at(row).fileName);
    // A refused switch leaves the row as it was, silently.
    const bool enabling = m_app.store().at(row).status == MountRecord::StatusDisabled;
    if (m_app.store().setEnabled(row, enabling) && enabling) {
        const QStringList others = MountedSkinModel::sameHeroEnabled(m_app.store().rows(), row);
        if (!others.isEmpty())
            m_overrides << MountedSkinModel::overrideText(m_app.store().at(row).fileName, others);
    }
    return true;
}

void SkinToggle::end()
{
    m_app.store().endAction();
    if (!m_overrides.isEmpty())
        m_app.prompter().message(Prompter::Icon::Information, LibraryTexts::Caption,
                                 m_overrides.join(QStringLiteral("\r\n")));
}

} // namespace quillmark
