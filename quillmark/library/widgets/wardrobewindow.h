#pragma once

#include "quillmark/library/wardrobe/wardrobelist.h"

#include <QCoreApplication>
#include <QDialog>

namespace qmk {
class Prompter;
} // namespace qmk
class QLabel;
class QListWidget;

namespace quillmark {

class MountedSkins;
class WardrobeThumbnails;

// "英雄衣橱": the heroes that have skins on the left (a hero with two enabled skins in red, with
// a mark), the selected hero's skins on the right with their preview pictures and which one is
// enabled. One click on a skin makes it the hero's one enabled skin: the others of that hero are
// disabled in the same change, which the history can undo. Pictures arrive from a worker thread.
class WardrobeWindow final : public QDialog
{
    Q_OBJECT
public:
    WardrobeWindow(MountedSkins& store, const QString& runDir, qmk::Prompter& prompter,
                   QWidget* parent = nullptr);
    ~WardrobeWindow() override;

    inline static QString Title() { return QCoreApplication::translate("WardrobeWindow", "英雄衣橱"); }

    QListWidget* heroList() const { return m_heroes; }
    QListWidget* skinList() const { return m_skins; }
    const QList<WardrobeHero>& heroes() const { return m_entries; }

public slots:
    // Makes the record at `row` its hero's one enabled skin.
    void choose(int row);

private:
    void rebuild();
    void showHero(int index);
    void pictureReady(const QString& fileName);

    MountedSkins& m_store;
    qmk::Prompter& m_prompter;
    WardrobeThumbnails* m_thumbnails;
    QListWidget* m_heroes;
    QListWidget* m_skins;
    QLabel* m_hint;
    QList<WardrobeHero> m_entries;
    QString m_shownHero;
};

} // namespace quillmark
