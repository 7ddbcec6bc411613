#pragma once

#include "quillmark/library/listjob.h"

#include <QList>
#include <QStringList>

namespace quillmark {

// ToggleSelectedSkins: enables the selected rows whose status is exactly "停用" and disables every
// other selected row, through EnableOperation. Only a result of 1 flips a row and its record's
// status; nothing is asked. A row enabled beside another enabled skin of the same hero is
// reported at the end, naming the skin it overrides.
class SkinToggle final : public ListJob
{
    Q_OBJECT
public:
    SkinToggle(QuillMarkApp& app, SkinListUi& ui, QList<int> selectedRows, QObject* parent = nullptr);

protected:
    bool begin() override;
    bool step() override;
    void end() override;
    int total() const override { return int(m_rows.size()); }

private:
    QList<int> m_rows;
    int m_next = 0;
    QStringList m_overrides;
};

} // namespace quillmark
