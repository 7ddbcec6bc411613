#pragma once

#include "download/downloadoutputs.h"

#include <QWidget>

class QLabel;
class QProgressBar;

// "下载": shows the outputs of the skin download; its quit button cancels the download.
class DownloadWindow final : public QWidget
{
    Q_OBJECT
public:
    explicit DownloadWindow(QWidget* owner);
    void display(const DownloadOutputs& outputs);

signals:
    void quitClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_status;
    QLabel* m_total;
    QProgressBar* m_progress;
    QLabel* m_speed;
    QLabel* m_amount;
    QLabel* m_remaining;
};
