/*
 * Runs the dialog that lists the used-skin records and lets the player check or delete one. fill()
 * adds one tree row per record in list order, so a row number serves both m_list and the tree;
 * check() and remove() pass that number to m_actions and then drop the tree row if the record is
 * gone. Selecting a row loads its card into the preview and its splash art behind the dialog. A
 * missing engine is only signalled, and the owner decides what follows.
 */
#include "tidemere/widgets/usedskinswindow.h"

#include "tidemere/gamepictures.h"
#include "tidemere/widgets/picturebox.h"
#include "tidemere/widgets/tidemerestyle.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(UsedSkinsWindow)
};
} // namespace

using namespace qmk;

namespace tidemere {

UsedSkinsWindow::UsedSkinsWindow(const QString& runDir, const QString& gameDir, EngineBinding& engine,
                                 Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_gameDir(gameDir), m_actions(runDir, gameDir, engine, prompter)
{
    setWindowTitle(Tx::tr("查看已使用的皮肤"));
    setFixedSize(500, 315);

    m_view = new QTreeWidget(this);
    m_view->setGeometry(8, 16, 225, 250);
    m_view->setRootIsDecorated(false);
    m_view->setColumnCount(3);
    m_view->setHeaderLabels({Tx::tr("英雄"), Tx::tr("皮肤编号"), Tx::tr("图片框序号")});
    m_view->header()->setStretchLastSection(false);
    m_view->setColumnWidth(0, 100);
    m_view->setColumnWidth(1, 100);
    m_view->setColumnWidth(2, 0);
    // Each row carries its slot text, but the player does not see it.
    m_view->setColumnHidden(2, true);

    m_preview = new PictureBox(this);
    m_preview->setGeometry(336, 16, 137, 250);
    // A child of the preview, so it lies over the box and fills it while no row is selected.
    m_placeholder = TidemereStyle::label(m_preview, Tx::tr("原\r\n\r\n画"), 58, 88, 24, 80);

    m_delete = new QPushButton(Tx::tr("删除（&D）"), this);
    m_delete->setGeometry(244, 145, 80, 25);
    m_check = new QPushButton(Tx::tr("检测（&T）"), this);
    m_check->setGeometry(244, 181, 80, 25);
    auto* quit = new QPushButton(Tx::tr("退出（&C）"), this);
    quit->setGeometry(244, 216, 80, 25);
    // Amber reads on the plain face (nothing selected) and over the splash art alike.
    TidemereStyle::label(this, QStringLiteral("TIDEMERE"), 248, 249, 72, 15)
        ->setStyleSheet(QStringLiteral("color: rgb(192, 128, 0);"));

    connect(m_view, &QTreeWidget::itemSelectionChanged, this, &UsedSkinsWindow::selectionChanged);
    connect(m_check, &QPushButton::clicked, this, &UsedSkinsWindow::check);
    connect(m_delete, &QPushButton::clicked, this, &UsedSkinsWindow::remove);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    m_actions.setRemovedHook([this] {
        emit recordRemoved();
        m_preview->setPictureFile(QString());
    });

    fill();
    // Called directly to set the starting state: with no row selected, both buttons are disabled
    // and the placeholder shows.
    selectionChanged();
}

void UsedSkinsWindow::fill()
{
    m_list.load(m_actions.recordFilePath());
    m_view->clear();
    for (const UsedSkinRecord& r : m_list.rows())
        m_view->addTopLevelItem(new QTreeWidgetItem(QStringList{r.hero, r.skin, r.slot}));
}

int UsedSkinsWindow::selectedRow() const
{
    const QList<QTreeWidgetItem*> items = m_view->selectedItems();
    // The tree's default mode selects one row at most, so first() is the selection; -1 means none.
    return items.isEmpty() ? -1 : m_view->indexOfTopLevelItem(items.first());
}

void UsedSkinsWindow::clearPreview()
{
    m_preview->setPictureFile(QString());
    m_background = QPixmap();
    m_placeholder->show();
    update();
}

void UsedSkinsWindow::selectionChanged()
{
    const int row = selectedRow();
    m_delete->setEnabled(row >= 0);
    m_check->setEnabled(row >= 0);
    if (row < 0) {
        clearPreview();
        return;
    }
    // Valid only while the tree and m_list hold the same rows in the same order.
    const UsedSkinRecord& r = m_list.rows().at(row);
    m_preview->setPictureFile(GamePictures::skinCard(m_gameDir, r.hero, r.skin));
    const QString splash = GamePictures::splash(m_gameDir, r.hero, r.skin);
    // Without splash art the pixmap is null and paintEvent leaves the dialog's plain face.
    m_background = splash.isEmpty() ? QPixmap() : QPixmap(splash);
    m_placeholder->hide();
    update();
}

void UsedSkinsWindow::check()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const UsedSkinActions::CheckResult result = m_actions.check(m_list, row);
    if (result == UsedSkinActions::CheckResult::EngineMissing) {
        emit engineMissing();
        return;
    }
    if (result == UsedSkinActions::CheckResult::Removed) {
        // takeTopLevelItem() hands the item over to the caller, so it must be deleted here.
        delete m_view->takeTopLevelItem(row);
        // Taking a row out can move the selection to a neighbour. It is cleared so that a second
        // click does not act on a record the player never picked.
        m_view->clearSelection();
        // Called directly because clearSelection() emits nothing when no row was selected.
        selectionChanged();
    }
}

void UsedSkinsWindow::remove()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const UsedSkinActions::DeleteResult result = m_actions.remove(m_list, row);
    if (result == UsedSkinActions::DeleteResult::EngineMissing) {
        emit engineMissing();
        return;
    }
    // Any other result keeps the row and its selection.
    if (result == UsedSkinActions::DeleteResult::Deleted) {
        delete m_view->takeTopLevelItem(row);
        m_view->clearSelection();
        selectionChanged();
    }
}

void UsedSkinsWindow::paintEvent(QPaintEvent*)
{
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), m_background);
}

} // namespace tidemere
