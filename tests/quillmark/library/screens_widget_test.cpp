// Renders the main window's two pages, the row-action panel, the entry editor, the donation
// window, the archive-list viewer and a toast to PNG files under <build>/screens for review.
#include "kit/showtoast.h"
#include "kit/toastwindow.h"
#include "library/librarytexts.h"
#include "library/widgets/archivelistviewer.h"
#include "library/widgets/donationwindow.h"
#include "library/widgets/entryeditordialog.h"
#include "library/widgets/mainwindow.h"
#include "libraryfixture.h"

#include <QApplication>
#include <QTest>
#include <QTreeView>

// One test seeds three skins, walks a single live MainWindow through its pages and then opens the
// other windows, handing each widget to save(), which grabs it into a PNG. The steps share the
// window, the store and the record file on disk, so their order matters: the list is captured with
// rows before the record file is moved aside, and the file is back before the editor opens on row
// 0. No picture is compared with a reference.
class ScreensTest : public LibraryFixture
{
protected:
    void save(QWidget* widget, const QString& name)
    {
        const QString dir = QDir(TestEnv::binaryDir()).filePath(QStringLiteral("screens"));
        QDir().mkpath(dir);
        const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
        const QPixmap shot = widget->grab();
        // A failed ASSERT_ here leaves only save(), so the test goes on to the later pictures and
        // is still reported as failed.
        ASSERT_FALSE(shot.isNull());
        ASSERT_TRUE(shot.save(path)) << path.toStdString();
        EXPECT_GT(QFileInfo(path).size(), 1000);
    }
};

TEST_F(ScreensTest, RenderWindows)
{
    makeApp();
    seed({QStringLiteral("Ahri_Arcade.zip"), QStringLiteral("Garen_God_King.zip"),
          QStringLiteral("Jinx_Star.zip")});
    editRecord(1, MountRecordFile::Status, MountRecord::StatusDisabled);
    editRecord(0, MountRecordFile::HeroName, QStringLiteral("九尾妖狐"));
    MainWindow window(*app);
    window.setCountText(LibraryTexts::countText(3, 0));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    save(&window, QStringLiteral("home"));

    window.showListPage();
    // Row 1 is the skin disabled above; it is selected before the right click, so the picture is
    // taken with a selection in place.
    window.skinList()->selectionModel()->select(app->skins().index(1, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window.listRightClicked({300, 150});
    save(&window, QStringLiteral("list"));

    const QString kept = app->recordFilePath() + QStringLiteral(".kept");
    // With the file moved aside the store loads without records, and nothing has to be unmounted;
    // the rename back and second load restore the rows.
    ASSERT_TRUE(QFile::rename(app->recordFilePath(), kept));
    app->store().load();
    window.setEmptyHintVisible(true);
    window.listLeftClicked();
    save(&window, QStringLiteral("list-empty"));
    ASSERT_TRUE(QFile::rename(kept, app->recordFilePath()));
    app->store().load();

    EntryEditorDialog editor(*app, 0, &window);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    save(&editor, QStringLiteral("editor"));

    DonationWindow donation(&window);
    donation.show();
    save(&donation, QStringLiteral("donation"));

    ArchiveListViewer viewer(gameDir);
    viewer.show();
    save(&viewer, QStringLiteral("viewer"));

    ShowToast(QStringLiteral("你已成功备份3个皮肤，详情请自行查看。"));
    ASSERT_TRUE(CurrentToast());
    // The toast is reached only through CurrentToast(), so it is saved before CloseToast().
    save(CurrentToast(), QStringLiteral("toast"));
    CloseToast();
}

int main(int argc, char** argv)
{
    // Widgets and pixmaps need a QApplication first, hence a main of its own.
    QApplication qapp(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
