#pragma once

#include "quillmark/library/listjob.h"

namespace quillmark {

// ClearAllSkins: after a question, unmounts every row from the top, as one change of the store.
// A removed row leaves with its record, so record i + 1 always matches row i; refused rows stay
// in their order. Like removal, the window stays drawn and the user's input is kept away.
class ClearAll final : public ListJob
{
    Q_OBJECT
public:
    using ListJob::ListJob;

    static QString reportText(int total, int succeeded, int failed, const QString& successList,
                              const QString& failureList);

protected:
    bool begin() override;
    bool step() override;
    void end() override;

    int total() const override { return m_total; }

private:
    int m_total = 0;
};

} // namespace quillmark
