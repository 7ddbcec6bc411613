#include "adminwindow.h"
#include "gamefolder/gamefolder.h"
#include "mainwindow.h"
#include "makerdserver.h"
#include "picturebox.h"
#include "platform/runfiles.h"
#include "testenv.h"
#include "tidemerefixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace {
// Answers every message box the windows open: Yes to questions unless told otherwise, OK to
// messages, and records their texts.
class BoxAnswerer
{
public:
    QStringList texts;
    QList<bool> answers; // taken in order for questions; Yes when empty

    BoxAnswerer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start(20);
    }

private:
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        texts << box->text();
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        QAbstractButton* no = box->button(QMessageBox::No);
        if (yes && no)
            (answers.isEmpty() || answers.takeFirst() ? yes : no)->click();
        else if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->close();
    }
    QTimer m_timer;
};

PictureBox* boxAt(QWidget& w, int x, int y)
{
    for (PictureBox* b : w.findChildren<PictureBox*>())
        if (b->geometry().topLeft() == QPoint(x, y))
            return b;
    return nullptr;
}

QLabel* labelAt(QWidget& w, int x, int y, const QString& text = {})
{
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->geometry().topLeft() == QPoint(x, y) && (text.isEmpty() || l->text() == text))
            return l;
    return nullptr;
}
} // namespace

TEST(MainWindow, StartsShowsTheWeekAndAppliesADoubleClickedCard)
{
    TidemereFixture fx;
    MakerdServer server(fx.serverRoot());
    ASSERT_TRUE(server.running());
    QFile::copy(TestEnv::realEngineLibrary(), fx.runFile(RunFiles::engineLibrary()));
    QFile maker(fx.runFile(QStringLiteral("maker.ini")));
    ASSERT_TRUE(maker.open(QIODevice::WriteOnly));
    maker.write("[Maker]\r\nBaseUrl=" + server.baseUrl().toLatin1() +
                "\r\n[Tidemere]\r\nAdminPasswordSuffix=@x\r\n");
    maker.close();

    BoxAnswerer boxes;
    MainWindow w(fx.runDir());
    w.runStartupSequence();
    ASSERT_TRUE(waitUntil([&] { return w.isVisible(); }));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TideMere-QuillMark"));
    ASSERT_NE(labelAt(w, 626, 44), nullptr);
    EXPECT_EQ(labelAt(w, 626, 44)->text(), QStringLiteral("连接正常"));

    // Ten icons from the game's pictures, the eleventh hero of the demo list gets none.
    for (int x : {48, 120, 192, 264, 336, 408, 480, 552, 624, 696}) {
        PictureBox* icon = boxAt(w, x, 424);
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(icon->pixmap().isNull()) << x;
    }
    const QList<int> cardX = {24, 176, 328, 480, 632};
    for (int x : cardX)
        EXPECT_FALSE(boxAt(w, x, 128)->isVisible());

    // Annie has two skins and a "0" slot: three cards.
    QTest::mouseClick(boxAt(w, 120, 424), Qt::LeftButton);
    EXPECT_TRUE(boxAt(w, 24, 128)->isVisible());
    EXPECT_TRUE(boxAt(w, 328, 128)->isVisible());
    EXPECT_FALSE(boxAt(w, 480, 128)->isVisible());
    EXPECT_FALSE(boxAt(w, 328, 128)->pixmap().isNull()) << "the default art of slot \"0\"";

    // Ahri, card 2: the question, the download, the mount, the marker.
    QTest::mouseClick(boxAt(w, 48, 424), Qt::LeftButton);
    QTest::mouseDClick(boxAt(w, 176, 128), Qt::LeftButton);
    ASSERT_TRUE(waitUntil(
        [&] { return boxes.texts.contains(QStringLiteral("使用成功！请先到自定义中测试后再进行使用。")); }));
    EXPECT_EQ(boxes.texts.first(), QStringLiteral("请确认是否下载并使用此皮肤。"));
    ASSERT_TRUE(waitUntil([&] { return w.isEnabled(); }));
    EXPECT_TRUE(labelAt(w, 216, 380, QStringLiteral("使用中"))->isVisible());
    EXPECT_FALSE(labelAt(w, 64, 380, QStringLiteral("使用中"))->isVisible());
    EXPECT_TRUE(QFile::exists(GameFolder::archivePath(fx.gameDir(), QStringLiteral("Ahri_Vesk.zip"))));
    EXPECT_EQ(TidemereFixture::readAll(fx.runFile(QStringLiteral("tidemere.ini"))),
              QByteArray("Ahri|2|2\r\n"));

    // A card in use asks the re-download question.
    boxes.texts.clear();
    boxes.answers << false;
    QTest::mouseDClick(boxAt(w, 176, 128), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !boxes.texts.isEmpty(); }));
    EXPECT_EQ(boxes.texts.first(), QStringLiteral("你已使用了此皮肤，是否重新下载使用？"));

    // The close question: No keeps the window.
    boxes.texts.clear();
    boxes.answers << false;
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("请确认是否关闭？")});
}

TEST(MainWindow, MaintenanceLetsTheAdministratorIn)
{
    TidemereFixture fx;
    fx.putDocument(QStringLiteral("downfiles/tidemerekq.txt"), "0");
    fx.putDocument(QStringLiteral("downfiles/tidemereqx.txt"), "part");
    MakerdServer server(fx.serverRoot());
    QFile maker(fx.runFile(QStringLiteral("maker.ini")));
    ASSERT_TRUE(maker.open(QIODevice::WriteOnly));
    maker.write("[Maker]\r\nBaseUrl=" + server.baseUrl().toLatin1() +
                "\r\n[Tidemere]\r\nAdminPasswordSuffix=@x\r\n");
    maker.close();

    BoxAnswerer boxes;
    MainWindow w(fx.runDir());
    w.runStartupSequence();
    AdminWindow* admin = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<AdminWindow*>(top); a && a->isVisible())
                admin = a;
        return admin != nullptr;
    }));
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("服务器正在维护，是否以管理员身份进入？")});
    EXPECT_EQ(admin->windowTitle(), QStringLiteral("管理员权限"));
    QPushButton* confirm = nullptr;
    for (QPushButton* b : admin->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("确认（&Y）"))
            confirm = b;
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(waitUntil([&] { return confirm->isEnabled(); }));
    admin->findChild<QLineEdit*>()->setText(QStringLiteral("   "));
    confirm->click();
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("请输入密码。"));
    EXPECT_TRUE(admin->isVisible());
    admin->findChild<QLineEdit*>()->setText(QStringLiteral("part@x"));
    confirm->click();
    ASSERT_TRUE(waitUntil([&] { return w.isVisible(); }));
    EXPECT_TRUE(QFile::exists(fx.runFile(QStringLiteral("tidemere.txt"))));
}

TEST(MainWindow, ClosingTheDownloadWindowCancelsTheDownload)
{
    TidemereFixture fx;
    fx.putDocument(QStringLiteral("downfiles/Ahri_1.zip"), QByteArray(400000, 'z'));
    MakerdServer server(fx.serverRoot(), {QStringLiteral("--rate"), QStringLiteral("50000")});
    QFile::copy(TestEnv::realEngineLibrary(), fx.runFile(RunFiles::engineLibrary()));
    QFile maker(fx.runFile(QStringLiteral("maker.ini")));
    ASSERT_TRUE(maker.open(QIODevice::WriteOnly));
    maker.write("[Maker]\r\nBaseUrl=" + server.baseUrl().toLatin1() + "\r\n");
    maker.close();

    BoxAnswerer boxes;
    MainWindow w(fx.runDir());
    w.runStartupSequence();
    ASSERT_TRUE(waitUntil([&] { return w.isVisible(); })) << boxes.texts.join(QLatin1Char(',')).toStdString();
    QTest::mouseClick(boxAt(w, 48, 424), Qt::LeftButton);
    QTest::mouseDClick(boxAt(w, 24, 128), Qt::LeftButton);
    QWidget* download = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowTitle() == QStringLiteral("下载") && top->isVisible())
                download = top;
        return download != nullptr && !w.isEnabled();
    }));
    // The window manager's close button: the same as "退出".
    download->windowHandle()->close();
    ASSERT_TRUE(waitUntil([&] { return w.isEnabled(); }));
    QTest::qWait(50);
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->windowTitle() == QStringLiteral("下载") && top->isVisible());
    EXPECT_FALSE(QFile::exists(fx.runFile(QStringLiteral("Downloads"))));
    EXPECT_FALSE(QFile::exists(GameFolder::archivePath(fx.gameDir(), QStringLiteral("Ahri_Vesk.zip"))));
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("请确认是否下载并使用此皮肤。")});
}

TEST(MainWindow, LightTextOnlyOnItsOwnLabels)
{
    TidemereFixture fx;
    MainWindow w(fx.runDir());
    const QColor light(230, 230, 230);
    QLabel* notes = labelAt(w, 24, 8);
    ASSERT_NE(notes, nullptr);
    notes->ensurePolished();
    EXPECT_EQ(notes->palette().color(QPalette::WindowText), light);

    // The message boxes are owned by the main window; their text must stay readable on their
    // light face.
    QMessageBox box(QMessageBox::Question, QStringLiteral("QuillMark"), QStringLiteral("请确认是否关闭？"),
                    QMessageBox::Yes | QMessageBox::No, &w);
    QLabel* text = nullptr;
    for (QLabel* l : box.findChildren<QLabel*>())
        if (l->text() == QStringLiteral("请确认是否关闭？"))
            text = l;
    ASSERT_NE(text, nullptr);
    text->ensurePolished();
    EXPECT_NE(text->palette().color(QPalette::WindowText), light);
}

TEST(TidemereProgram, SecondCopyEndsSilently)
{
    const QString program = QDir(TestEnv::runDir()).filePath(RunFiles::program(QStringLiteral("tidemere")));
    ASSERT_TRUE(QFile::exists(program));
    // The first copy stops at its first message box (no maker server in the built RunDir's
    // settings answers), holding the instance name.
    QProcess first;
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted());
    QTest::qWait(2000);
    ASSERT_EQ(first.state(), QProcess::Running);
    QProcess second;
    second.start(program, {});
    EXPECT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running) << "the first copy is untouched";
    first.kill();
    first.waitForFinished();
}
