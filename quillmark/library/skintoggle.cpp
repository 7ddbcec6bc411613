#include "library/skintoggle.h"

#include "engine/enginebinding.h"
#include "library/quillmarkapp.h"
#include "library/skinlistui.h"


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
    m_file = std::make_unique<MountRecordFile>(m_app.recordFilePath());
    m_file->open();
    return true;
}

bool SkinToggle::step()
{
    if (m_next >= m_rows.size())
        return false;
    const int row = m_rows.at(m_next++);
    const MountRecord& record = m_app.skins().record(row);
    const bool enable = record.status == MountRecord::StatusDisabled;
    if (m_app.engine().enableOperation(m_app.gameDir(), record.fileName, enable ? 1 : 0) == 1) {
        const QString status = enable ? MountRecord::StatusEnabled : MountRecord::StatusDisabled;
        m_app.skins().setText(row, MountedSkinModel::StatusColumn, status);
        if (m_file->goTo(row + 1))
            m_file->setField(MountRecordFile::Status, status);
    }
    return true;
}

void SkinToggle::end()
{
    m_file->close();
}
