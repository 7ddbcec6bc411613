#include "library/skintoggle.h"

#include "library/quillmarkapp.h"
#include "library/skinlistui.h"
#include "library/storetexts.h"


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
    m_app.store().setEnabled(row, m_app.store().at(row).status == MountRecord::StatusDisabled);
    return true;
}

void SkinToggle::end()
{
    m_app.store().endAction();
}
