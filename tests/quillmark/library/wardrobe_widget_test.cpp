// The hero wardrobe: one entry per hero, a doubled hero marked, one click makes a skin the hero's
// one enabled skin in one change, and its undo brings the earlier state back.
#include "tests/quillmark/library/libraryfixture.h"

#include "quillmark/library/mountedskins.h"
#include "quillmark/library/sets/settexts.h"
#include "quillmark/library/widgets/wardrobewindow.h"

#include <QListWidget>

using namespace qmk;
using namespace quillmark;

namespace {
// Seeds four skins for two heroes: rows 0 to 2 belong to 阿狸 and row 3 to 劫. With a and b both on,
// 阿狸 starts out doubled, the state the click has to resolve and the undo has to bring back.
class WardrobeTest : public LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        makeApp();
        seed({QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip"),
              QStringLiteral("z.zip")});
        for (int row : {0, 1, 2})
            editRecord(row, MountRecordFile::HeroName, QStringLiteral("阿狸"));
        editRecord(3, MountRecordFile::HeroName, QStringLiteral("劫"));
        ASSERT_TRUE(app->store().setEnabled(2, false)); // a and b on, c off
    }
    // One status per store row, in row order, so a single comparison covers the clicked skin, its
    // siblings and the other hero's skin.
    QStringList statuses() const
    {
        QStringList out;
        for (const MountRecord& r : app->store().rows())
            out << r.status;
        return out;
    }
};

TEST_F(WardrobeTest, OneClickMakesTheHerosOneSkinAndUndoBringsItBack)
{
    WardrobeWindow window(app->store(), runDir, prompter);
    ASSERT_EQ(window.heroList()->count(), 2);
    // The order of the hero entries is not assumed: a hero is found by name, and -1 means it has
    // no entry.
    const auto indexOf = [&window](const QString& hero) {
        for (int n = 0; n < window.heroes().size(); ++n)
            if (window.heroes()[n].name == hero)
                return n;
        return -1;
    };
    int ahri = indexOf(QStringLiteral("阿狸"));
    ASSERT_GE(ahri, 0);
    ASSERT_GE(indexOf(QStringLiteral("劫")), 0);
    EXPECT_TRUE(window.heroes()[ahri].twoEnabled());
    // There are exactly two entries, so with indexes 0 and 1 the expression `1 - ahri` is the
    // other hero.
    EXPECT_FALSE(window.heroes()[1 - ahri].twoEnabled());
    EXPECT_TRUE(window.heroList()->item(ahri)->text().contains(QStringLiteral("2")))
        << "the doubled hero stands out";
    EXPECT_NE(window.heroList()->item(ahri)->foreground(), window.heroList()->item(1 - ahri)->foreground());

    window.heroList()->setCurrentRow(ahri);
    ASSERT_EQ(window.skinList()->count(), 3);
    const QStringList before = statuses();
    // Seeding may already have left batches in the journal, so later counts are compared with this
    // one, not with zero.
    const int batches = int(app->store().journal().batches().size());
    // Click the disabled skin c.
    QListWidgetItem* c = window.skinList()->item(2);
    ASSERT_TRUE(c->text().contains(QStringLiteral("c.zip")));
    emit window.skinList()->itemClicked(c);

    EXPECT_EQ(statuses(), (QStringList{MountRecord::StatusDisabled, MountRecord::StatusDisabled,
                                       MountRecord::StatusEnabled, MountRecord::StatusEnabled}))
        << "the other hero keeps its skin";
    EXPECT_FALSE(listLines().contains(QStringLiteral("a.zip")));
    EXPECT_TRUE(listLines().contains(QStringLiteral("c.zip")));
    const QList<ChangeJournal::Batch> after = app->store().journal().batches();
    ASSERT_EQ(after.size(), batches + 1) << "one change";
    // Batch 0 is the newest, which is why the undo further down takes its id from after[0].
    EXPECT_EQ(after[0].action, SetTexts::ActionWardrobe);
    // a and b go off and c comes on: three intents in one batch. z keeps its status and adds none.
    EXPECT_EQ(after[0].intents.size(), 3);
    EXPECT_FALSE(window.heroes()[ahri].twoEnabled());
    ahri = indexOf(QStringLiteral("阿狸"));
    EXPECT_FALSE(window.heroList()->item(ahri)->text().contains(QStringLiteral("同时")));
    expectInStep();

    // Clicking it again changes nothing and leaves no history.
    window.heroList()->setCurrentRow(ahri);
    // The item is fetched anew, because the pointer c would dangle if the change had rebuilt the
    // list.
    emit window.skinList()->itemClicked(window.skinList()->item(2));
    EXPECT_EQ(app->store().journal().batches().size(), batches + 1);

    ASSERT_TRUE(app->store().undo(after[0].id)) << app->store().error().toStdString();
    EXPECT_EQ(statuses(), before);
    EXPECT_TRUE(listLines().contains(QStringLiteral("a.zip")));
    EXPECT_TRUE(window.heroes()[ahri].twoEnabled()) << "the window follows the store";
    expectInStep();
}
} // namespace
