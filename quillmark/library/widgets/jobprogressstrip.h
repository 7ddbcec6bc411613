#pragma once

#include <QFrame>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace quillmark {

class ListJob;

// The strip along the bottom of the main window while a list job runs: "第 k/n 个：name", a bar,
// and a cancel button that asks the job to stop after the item in hand. Hidden when no job runs.
class JobProgressStrip final : public QFrame
{
    Q_OBJECT
public:
    explicit JobProgressStrip(QWidget* parent = nullptr);

    // Shows the job's progress until it finishes. The strip does not own the job.
    void follow(ListJob* job);
    QPushButton* cancelButton() const { return m_cancel; }
    QString text() const;
    // The line shown for item `number` of `total`.
    static QString lineText(int number, int total, const QString& name);

private:
    void show(int number, int total, const QString& name);

    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
    QPointer<ListJob> m_job;
};

} // namespace quillmark
