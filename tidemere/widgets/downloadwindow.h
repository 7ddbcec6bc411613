#pragma once

#include "tidemere/download/downloadoutputs.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace tidemere {

// "下载": shows the outputs of the skin download; its quit button (and the window's close button)
// cancels the download. Owned by the main window and centred on it; it stays usable while the
// main window's controls are disabled. The fields are as wide as their largest values (amounts
// up to 10 GB in bytes, speeds and remaining times of that order) in the window's font.
class DownloadWindow final : public QWidget
{
    Q_OBJECT
public:
    explicit DownloadWindow(QWidget* owner);
    void display(const DownloadOutputs& outputs);
    // Places the window over the middle of its owner.
    void centreOnOwner();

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

} // namespace tidemere
