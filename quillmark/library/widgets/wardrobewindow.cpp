/*
 * Shows the store's records by hero and lets one click choose a hero's skin. The store is the
 * source of what is shown: its signals connected here lead to rebuild(), which groups the rows
 * anew, refills the heroes and calls showHero() for the tiles. A click goes through choose() to
 * OneSkinPerHero and comes back as another rebuild. Pictures follow later, through ready and
 * pictureReady().
 */
#include "quillmark/library/widgets/wardrobewindow.h"

#include "common/ui/prompter.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/sets/settexts.h"
#include "quillmark/library/wardrobe/oneskinperhero.h"
#include "quillmark/library/widgets/wardrobethumbnails.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using namespace qmk;

namespace quillmark {

namespace {
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(WardrobeWindow)
};
// The record's row in the store, valid until the store next changes; the tiles are then refilled.
constexpr int RowRole = Qt::UserRole + 1;
constexpr int FileRole = Qt::UserRole + 2;
} // namespace

WardrobeWindow::WardrobeWindow(MountedSkins& store, const QString& runDir, Prompter& prompter,
                               QWidget* parent)
    : QDialog(parent), m_store(store), m_prompter(prompter),
      m_thumbnails(new WardrobeThumbnails(runDir, this)), m_heroes(new QListWidget(this)),
      m_skins(new QListWidget(this)), m_hint(new QLabel(this))
{
    setWindowTitle(Title());
    resize(760, 520);
    m_heroes->setFixedWidth(200);
    m_skins->setViewMode(QListView::IconMode);
    m_skins->setIconSize(WardrobeThumbnails::Size);
    // A cell is 160 by 224: the 90 by 164 picture plus room for the file name.
    m_skins->setGridSize(WardrobeThumbnails::Size + QSize(70, 60));
    m_skins->setTextElideMode(Qt::ElideMiddle);
    m_skins->setResizeMode(QListView::Adjust);
    m_skins->setMovement(QListView::Static);
    m_skins->setWordWrap(true);
    m_hint->setWordWrap(true);
    m_hint->setText(Tx::tr("点一下皮肤，它就成为该英雄唯一启用的皮肤（可在历史记录中撤销）。"
                           "红色的英雄同时启用了两个以上皮肤，游戏只会加载其中一个。"));

    auto* panes = new QHBoxLayout;
    panes->addWidget(m_heroes);
    panes->addWidget(m_skins, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_hint);
    layout->addLayout(panes, 1);

    connect(m_heroes, &QListWidget::currentRowChanged, this, &WardrobeWindow::showHero);
    // The row is read out before choose() runs, because the rebuild in there deletes the clicked
    // item.
    connect(m_skins, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(item->data(RowRole).toInt()); });
    connect(m_thumbnails, &WardrobeThumbnails::ready, this, &WardrobeWindow::pictureReady);
    // The store's rows are what the wardrobe shows; any change of them (here, in the main
    // window, an undo) shows at once.
    connect(&m_store, &MountedSkins::reset, this, &WardrobeWindow::rebuild);
    connect(&m_store, &MountedSkins::changed, this, &WardrobeWindow::rebuild);
    connect(&m_store, &MountedSkins::appended, this, &WardrobeWindow::rebuild);
    connect(&m_store, &MountedSkins::removed, this, &WardrobeWindow::rebuild);
    rebuild();
}

WardrobeWindow::~WardrobeWindow() = default;

void WardrobeWindow::rebuild()
{
    m_entries = WardrobeList::heroes(m_store.rows());
    const QString keep = m_shownHero;
    // The hero list is silent while it is refilled; otherwise clear() and setCurrentRow() could
    // call showHero() halfway through. The one call at the end does it instead.
    const QSignalBlocker block(m_heroes);
    m_heroes->clear();
    // Unless a hero was shown already, the first that needs attention is shown.
    int current = m_entries.isEmpty() ? -1 : 0;
    // For example, with A (one enabled), B (two) and C (two), a first opening shows B. B then
    // stays shown after a click has left it one enabled skin, since keep is no longer empty.
    for (int n = 0; n < m_entries.size() && keep.isEmpty(); ++n)
        if (m_entries[n].twoEnabled()) {
            current = n;
            break;
        }
    for (int n = 0; n < m_entries.size(); ++n) {
        const WardrobeHero& hero = m_entries[n];
        auto* item = new QListWidgetItem(m_heroes);
        if (hero.twoEnabled()) {
            item->setText(Tx::tr("⚠ %1（%2 个同时启用）").arg(hero.name).arg(hero.enabled));
            item->setForeground(QColor(0xc0, 0x20, 0x20));
            item->setToolTip(Tx::tr("游戏只会加载其中一个：点一下想要的皮肤。"));
        } else {
            item->setText(Tx::tr("%1（%2）").arg(hero.name).arg(hero.rows.size()));
        }
        // Heroes are matched by name, as their positions can shift; if the name is gone, current
        // stays 0, the first hero.
        if (hero.name == keep)
            current = n;
    }
    m_heroes->setCurrentRow(current);
    showHero(current);
}

void WardrobeWindow::showHero(int index)
{
    m_skins->clear();
    // An empty list gives index -1. Forgetting the hero lets the next rebuild look again for one
    // that needs attention.
    if (index < 0 || index >= m_entries.size()) {
        m_shownHero.clear();
        return;
    }
    const WardrobeHero& hero = m_entries[index];
    m_shownHero = hero.name;
    QStringList files;
    for (int row : hero.rows) {
        const MountRecord& r = m_store.at(row);
        const bool on = r.status == MountRecord::StatusEnabled;
        auto* item = new QListWidgetItem(m_skins);
        // Enabled: a check mark before the name and a tinted tile (red while the hero has two).
        item->setText(on ? Tx::tr("✔ %1").arg(r.fileName) : r.fileName);
        item->setData(RowRole, row);
        item->setData(FileRole, r.fileName);
        // This is the default picture until the real one is made; ready then has pictureReady()
        // replace it.
        item->setIcon(m_thumbnails->picture(r.fileName));
        item->setToolTip(on ? Tx::tr("%1：已启用").arg(r.fileName)
                            : Tx::tr("%1：未启用，点一下启用它").arg(r.fileName));
        if (on)
            item->setBackground(hero.twoEnabled() ? QColor(0xf8, 0xd7, 0xd7) : QColor(0xd6, 0xee, 0xd6));
        files << r.fileName;
    }
    m_thumbnails->request(files);
}

void WardrobeWindow::pictureReady(const QString& fileName)
{
    // The search does not stop at the first match, so every tile with this file name gets the
    // picture. If another hero is shown by now, the picture simply waits in the cache.
    for (int n = 0; n < m_skins->count(); ++n) {
        QListWidgetItem* item = m_skins->item(n);
        if (item->data(FileRole).toString() == fileName)
            item->setIcon(m_thumbnails->picture(fileName));
    }
}

void WardrobeWindow::choose(int row)
{
    if (row < 0 || row >= m_store.count())
        return;
    const OneSkinPerHero::Result r = OneSkinPerHero(m_store, {row}, SetTexts::ActionWardrobe).run();
    // An error is shown in preference to the refused names.
    if (!r.refused.isEmpty() || !r.error.isEmpty())
        m_prompter.message(
            Prompter::Icon::Warning, LibraryTexts::Caption,
            r.error.isEmpty() ? SetTexts::RefusedLead().arg(r.refused.join(QStringLiteral("、"))) : r.error);
    // Also after a failure, so that the tiles show what the store really holds.
    rebuild();
}

} // namespace quillmark
