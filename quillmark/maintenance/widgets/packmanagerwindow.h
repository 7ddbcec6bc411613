#pragma once

#include "quillmark/maintenance/packmanager.h"
#include "quillmark/maintenance/packmanagerui.h"

#include <QDialog>
#include <functional>

namespace qmk {
class Desktop;
class Prompter;
} // namespace qmk
class QLabel;
class QMimeData;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace quillmark {

class PackJob;

// "地图语音管理器": the lists of known map and voice packs with their download pages, and the
// buttons that mount and clear a map pack and a voice pack. The window lays out its controls,
// forwards clicks to PackManager and renders what it is told.
class PackManagerWindow final : public QDialog, private PackManagerUi
{
    Q_OBJECT
public:
    // The flow's services, and how the window shows a toast.
    struct Services : PackManager::Services
    {
        std::function<void(const QString&)> toast;
    };

    PackManagerWindow(Services services, qmk::Prompter& prompter, qmk::Desktop& desktop,
                      QWidget* parent = nullptr);
    ~PackManagerWindow() override;

    PackManager& flow() { return m_flow; }
    QTabWidget* tabs() const { return m_tabs; }
    QProgressBar* progressBar() const { return m_progress; }
    QLabel* mapStatus() const { return m_mapStatus; }
    QLabel* voiceStatus() const { return m_voiceStatus; }
    QPushButton* mountMapButton() const { return m_mountMap; }
    QPushButton* clearMapButton() const { return m_clearMap; }
    QPushButton* mountVoiceButton() const { return m_mountVoice; }
    QPushButton* clearVoiceButton() const { return m_clearVoice; }

    // A close while a pack action runs is answered with a message and the window stays open.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // A ".map" or ".sou" file dragged onto the window is offered as a map or voice pack (the
    // page of its kind is shown first); other files are not accepted.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // PackManagerUi
    void setStatusText(const QString& text) override;
    void setMapStatus(const QString& text) override;
    void setVoiceStatus(const QString& text) override;
    void setMapButtonsEnabled(bool enabled) override;
    void setMountVoiceEnabled(bool enabled) override;
    void setBusy(bool busy) override;
    void setOnTop(bool onTop) override;
    void setProgress(int percent) override;
    void copyToClipboard(const QString& text) override;
    void showToast(const QString& text) override;

    std::function<void(const QString&)> m_toast;
    QTabWidget* m_tabs;
    QTreeWidget* m_mapList;
    QTreeWidget* m_voiceList;
    QLabel* m_mapStatus;
    QLabel* m_voiceStatus;
    QLabel* m_status;
    QProgressBar* m_progress;
    QPushButton* m_mountMap;
    QPushButton* m_clearMap;
    QPushButton* m_mountVoice;
    QPushButton* m_clearVoice;
    PackManager m_flow;
};

} // namespace quillmark
