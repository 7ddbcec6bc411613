#pragma once

#include "quillmark/library/listjob.h"

#include <QList>
#include <QStringList>

namespace quillmark {

// ToggleSelectedSkins: enables the selected rows whose status is exactly "停用" and disables every
// other selected row, through EnableOperation. Only a result of 1 flips a row and its record's
// status; nothing is asked. A row enabled beside another enabled skin of the same hero is
// reported at the end, naming the skin it overrides. A record the store could not write is
// reported at the end with the store's reason and the skins left as they were.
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
    void reportErrors();

    QList<int> m_rows;
    QStringList m_errors;
    QStringList m_unswitched;
    int m_errorsRaised = 0;
    int m_next = 0;
    QStringList m_overrides;
};

} // namespace quillmark
