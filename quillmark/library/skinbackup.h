#pragma once

#include "quillmark/library/listjob.h"

#include <QDateTime>
#include <QString>

namespace quillmark {

// BackupSkins: copies every mounted archive into a new folder "[QUILLMARK]" + stamp inside a folder
// the user picks. The report counts the archives really copied and names those that could not be
// copied (missing archive, copy failure); it never overwrites an earlier backup's files.
class SkinBackup final : public ListJob
{
    Q_OBJECT
public:
    using ListJob::ListJob;

    // Year, month, day, hour, minute and second as plain numbers joined without separators.
    static QString stamp(const QDateTime& when);
    static QString reportText(int copied, const QString& folder, const QString& failureList);
    static QString toastText(int copied);

    QString backupFolder() const { return m_folder; }

protected:
    bool begin() override;
    bool step() override;
    void end() override;

    int total() const override { return m_total; }

private:
    QString m_folder;
    int m_total = 0;
    int m_next = 0;
    int m_copied = 0;
    QString m_failureList;
};

} // namespace quillmark
