#pragma once

#include "quillmark/library/listjob.h"

#include <QList>

namespace quillmark {

// RemoveSelectedSkins: after a question, unmounts the selected rows through UninstallSkin, as one
// change of the store. A row the engine removed leaves the list with its record; a refused row
// stays with its record. The report names every archive.
class SkinRemoval final : public ListJob
{
    Q_OBJECT
public:
    // `selectedRows`: the rows selected when the action starts (any order; handled ascending).
    SkinRemoval(QuillMarkApp& app, SkinListUi& ui, QList<int> selectedRows, QObject* parent = nullptr);

    static QString reportText(int total, int succeeded, int failed, const QString& successList,
                              const QString& failureList);
    // "你已成功删除" + n + "个皮肤，详情请自行查看。" (removal and clear-all)
    static QString toastText(int succeeded);

protected:
    bool begin() override;
    bool step() override;
    void end() override;

    int total() const override { return int(m_rows.size()); }

private:
    QList<int> m_rows;
};

} // namespace quillmark
