#pragma once

#include "tidemere/usedskinactions.h"
#include "tidemere/usedskinlist.h"

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;
class QTreeWidget;
namespace qmk {
class EngineBinding;
class Prompter;
} // namespace qmk

namespace tidemere {

class PictureBox;

// "查看已使用的皮肤": the used-skin records, built afresh from tidemere.ini, with preview,
// check and delete of the selected row.
class UsedSkinsWindow final : public QDialog
{
    Q_OBJECT
public:
    UsedSkinsWindow(const QString& runDir, const QString& gameDir, qmk::EngineBinding& engine,
                    qmk::Prompter& prompter, QWidget* parent);

signals:
    // A record was removed: the main window hides its "使用中" markers.
    void recordRemoved();
    // The engine could not be bound: the program must end.
    void engineMissing();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fill();
    void selectionChanged();
    void check();
    void remove();
    int selectedRow() const;
    void clearPreview();

    QString m_gameDir;
    UsedSkinActions m_actions;
    UsedSkinList m_list;
    QTreeWidget* m_view;
    PictureBox* m_preview;
    QLabel* m_placeholder;
    QPushButton* m_delete;
    QPushButton* m_check;
    QPixmap m_background;
};

} // namespace tidemere
