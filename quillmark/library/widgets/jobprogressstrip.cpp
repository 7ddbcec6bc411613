/*
 * Shows a ListJob's progress in a strip that starts out hidden. follow() connects the job's
 * signals: progress fills the text and bar and brings the strip up, finished hides it. The cancel
 * button passes the request on and then stays disabled until the next follow().
 */
#include "quillmark/library/widgets/jobprogressstrip.h"

#include "quillmark/library/listjob.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(JobProgressStrip)
};
} // namespace

namespace quillmark {

JobProgressStrip::JobProgressStrip(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 4, 10, 4);
    m_text = new QLabel(this);
    m_text->setMinimumWidth(260);
    m_text->setTextFormat(Qt::PlainText);
    m_bar = new QProgressBar(this);
    m_bar->setTextVisible(false);
    m_cancel = new QPushButton(Tx::tr("取消"), this);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_bar, 1);
    layout->addWidget(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // m_job is null before the first follow() and after the job is destroyed; a click then
        // does nothing.
        if (m_job) {
            m_job->requestCancel();
            m_cancel->setEnabled(false);
            m_text->setText(Tx::tr("正在取消，当前项目完成后停止……"));
        }
    });
    hide();
}

QString JobProgressStrip::lineText(int number, int total, const QString& name)
{
    return Tx::tr("第 %1/%2 个：%3").arg(number).arg(total).arg(name);
}

QString JobProgressStrip::text() const
{
    return m_text->text();
}

void JobProgressStrip::follow(ListJob* job)
{
    m_job = job;
    m_cancel->setEnabled(true);
    connect(job, &ListJob::progress, this, &JobProgressStrip::show);
    connect(job, &ListJob::finished, this, &QWidget::hide);
}

void JobProgressStrip::show(int number, int total, const QString& name)
{
    // Progress that arrives after a cancel must not overwrite the cancelling text.
    if (m_job && m_job->wasCancelled())
        return;
    if (m_cancel->isEnabled())
        m_text->setText(lineText(number, total, name));
    m_text->setToolTip(name);
    m_bar->setRange(0, total);
    // Items count from 1 and the one in hand is not done yet: item 3 of 5 sets the bar to 2 of 5.
    m_bar->setValue(number - 1);
    if (isHidden()) {
        // Qualified because the three-argument show() of this class hides the inherited one.
        QWidget::show();
        raise();
    }
}

} // namespace quillmark
