#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "common/platform/runfiles.h"
#include "common/ui/apptranslation.h"
#include "tests/support/makerdserver.h"
#include "tests/support/scriptedprompter.h"
#include "tests/support/testenv.h"
#include "tests/tidemere/tidemerefixture.h"
#include "tidemere/tidemereapp.h"
#include "tidemere/widgets/adminwindow.h"
#include "tidemere/widgets/downloadwindow.h"
#include "tidemere/widgets/mainwindow.h"
#include "tidemere/widgets/picturebox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace qmk;
using namespace tidemere;

namespace {
const QString ApplyQuestion = QStringLiteral("请确认是否下载并使用此皮肤。");
const QString AppliedText = QStringLiteral("使用成功！请先到自定义中测试后再进行使用。");

// The program as main() composes it, over a temporary RunDir and game folder, against makerd,
// with the scripted prompter answering every box.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override { qputenv("tmp", m_tmp.path().toLocal8Bit()); }
    void TearDown() override
    {
        m_window.reset();
        m_app.reset();
        qunsetenv("tmp");
    }

    // Starts makerd with `switches`, writes maker.ini and builds the app and its window.
    void compose(const QStringList& switches = {}, const QByteArray& makerExtra = {})
    {
        m_server = std::make_unique<MakerdServer>(m_fx.serverRoot(), switches);
        ASSERT_TRUE(m_server->running());
        QFile::copy(TestEnv::realEngineLibrary(), m_fx.runFile(RunFiles::engineLibrary()));
        QFile maker(m_fx.runFile(QStringLiteral("maker.ini")));
        ASSERT_TRUE(maker.open(QIODevice::WriteOnly));
        maker.write("[Maker]\r\nBaseUrl=" + m_server->baseUrl().toLatin1() + "\r\n" + makerExtra);
        maker.close();
        m_engine = std::make_unique<EngineBinding>(m_fx.runDir());
        m_app = std::make_unique<TidemereApp>(m_fx.runDir(), m_prompter, *m_engine);
        m_app->downloader().setStallSeconds(5);
        m_window = std::make_unique<MainWindow>(*m_app);
    }
    // Runs the start-up sequence until the window shows the week.
    void start()
    {
        m_window->runStartupSequence();
        ASSERT_TRUE(waitUntil([&] { return m_window->isVisible(); }))
            << m_prompter.texts().join(QLatin1Char(',')).toStdString();
    }
    template <typename T = QWidget> T* child(const QString& name) const
    {
        T* w = m_window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QWidget* page() const { return child(QStringLiteral("page")); }
    DownloadWindow* downloadWindow() const { return m_window->findChild<DownloadWindow*>(); }
    // Chooses hero icon i and double-clicks card k; the scripted prompter says Yes.
    void applyCard(int hero, int k)
    {
        QTest::mouseClick(child<PictureBox>(QStringLiteral("hero%1").arg(hero)), Qt::LeftButton);
        QTest::mouseDClick(child<PictureBox>(QStringLiteral("card%1").arg(k)), Qt::LeftButton);
    }
    bool downloadsLeft() const
    {
        return QFile::exists(m_fx.runFile(QStringLiteral("Downloads"))) ||
               !QDir(m_tmp.path()).entryList(QDir::Files).isEmpty();
    }

    QTemporaryDir m_tmp;
    TidemereFixture m_fx;
    ScriptedPrompter m_prompter;
    std::unique_ptr<MakerdServer> m_server;
    std::unique_ptr<EngineBinding> m_engine;
    std::unique_ptr<TidemereApp> m_app;
    std::unique_ptr<MainWindow> m_window;
};
} // namespace

TEST_F(WindowTest, StartsShowsTheWeekAndAppliesADoubleClickedCard)
{
    compose();
    start();
    MainWindow& w = *m_window;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TideMere-QuillMark"));
    // The window opens on the screen, centred, its top-left corner inside (the test screen is no
    // wider than the window).
    const QRect area = w.screen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    EXPECT_GE(frame.left(), area.left());
    EXPECT_GE(frame.top(), area.top());
    EXPECT_LE(frame.bottom(), area.bottom());
    EXPECT_LE(qAbs(frame.center().y() - area.center().y()), 3)
        << frame.center().y() << " " << area.center().y();
    EXPECT_EQ(child<QLabel>(QStringLiteral("connection"))->text(), QStringLiteral("连接正常"));

    // Ten icons from the game's pictures, the eleventh hero of the demo list gets none.
    for (int i = 1; i <= 10; ++i)
        EXPECT_FALSE(child<PictureBox>(QStringLiteral("hero%1").arg(i))->pixmap().isNull()) << i;
    for (int k = 1; k <= 5; ++k)
        EXPECT_FALSE(child(QStringLiteral("card%1").arg(k))->isVisible());

    // Annie has two skins and a "0" slot: three cards.
    QTest::mouseClick(child<PictureBox>(QStringLiteral("hero2")), Qt::LeftButton);
    EXPECT_TRUE(child(QStringLiteral("card1"))->isVisible());
    EXPECT_TRUE(child(QStringLiteral("card3"))->isVisible());
    EXPECT_FALSE(child(QStringLiteral("card4"))->isVisible());
    EXPECT_FALSE(child<PictureBox>(QStringLiteral("card3"))->pixmap().isNull())
        << "the default art of slot \"0\"";

    // Ahri, card 2: the question, the download, the mount, the marker.
    applyCard(1, 2);
    ASSERT_TRUE(waitUntil([&] { return m_prompter.texts().contains(AppliedText); }))
        << m_prompter.texts().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(m_prompter.texts(), (QStringList{ApplyQuestion, AppliedText}));
    ASSERT_TRUE(waitUntil([&] { return page()->isEnabled(); }));
    EXPECT_TRUE(child(QStringLiteral("marker2"))->isVisible());
    EXPECT_FALSE(child(QStringLiteral("marker1"))->isVisible());
    EXPECT_TRUE(QFile::exists(GameFolder::archivePath(m_fx.gameDir(), QStringLiteral("Ahri_Vesk.zip"))));
    EXPECT_EQ(TidemereFixture::readAll(m_fx.runFile(QStringLiteral("tidemere.ini"))),
              QByteArray("Ahri|2|2\r\n"));
    EXPECT_FALSE(downloadsLeft());

    // A card in use asks the re-download question; No downloads nothing.
    m_prompter.calls.clear();
    m_prompter.answers << false;
    QTest::mouseDClick(child<PictureBox>(QStringLiteral("card2")), Qt::LeftButton);
    EXPECT_EQ(m_prompter.texts(), QStringList{QStringLiteral("你已使用了此皮肤，是否重新下载使用？")});
    EXPECT_FALSE(m_app->applying());

    // With the marker gone from the card (its record removed), the card is offered anew, though
    // tidemere.ini still names it: the question and the menu follow the marker.
    child(QStringLiteral("marker2"))->hide();
    m_prompter.calls.clear();
    m_prompter.answers << false;
    QTest::mouseDClick(child<PictureBox>(QStringLiteral("card2")), Qt::LeftButton);
    EXPECT_EQ(m_prompter.texts(), QStringList{ApplyQuestion});
    QTest::mouseClick(child<PictureBox>(QStringLiteral("card2")), Qt::RightButton);
    QStringList offered;
    for (QMenu* menu : w.findChildren<QMenu*>())
        if (menu->isVisible())
            for (QAction* action : menu->actions())
                offered << action->text();
    EXPECT_EQ(offered, QStringList{QStringLiteral("使用此皮肤")});
    for (QMenu* menu : w.findChildren<QMenu*>())
        menu->hide();

    // The close question: No keeps the window.
    m_prompter.calls.clear();
    m_prompter.answers << false;
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(m_prompter.texts(), QStringList{QStringLiteral("请确认是否关闭？")});
}

// With the English catalog installed before the window is made, its links speak English.
TEST_F(WindowTest, SpeaksEnglishWithTheEnglishCatalog)
{
    const AppTranslation english(QStringLiteral("tidemere"), AppTranslation::English,
                                 TestEnv::binaryDir() + QStringLiteral("/i18n"));
    ASSERT_TRUE(english.catalogLoaded());
    compose();
    QStringList labels;
    for (QLabel* label : m_window->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("View used skins"))) << labels.join(',').toStdString();
    EXPECT_FALSE(labels.contains(QStringLiteral("查看已使用的皮肤")));
}

TEST_F(WindowTest, MaintenanceLetsTheAdministratorIn)
{
    m_fx.putDocument(QStringLiteral("downfiles/tidemerekq.txt"), "0");
    m_fx.putDocument(QStringLiteral("downfiles/tidemereqx.txt"), "part");
    compose({}, "[Tidemere]\r\nAdminPasswordSuffix=@x\r\n");
    m_window->runStartupSequence();
    AdminWindow* admin = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        admin = m_window->findChild<AdminWindow*>();
        return admin && admin->isVisible();
    }));
    EXPECT_EQ(m_prompter.texts(), QStringList{QStringLiteral("服务器正在维护，是否以管理员身份进入？")});
    EXPECT_EQ(admin->windowTitle(), QStringLiteral("管理员权限"));
    QPushButton* confirm = nullptr;
    for (QPushButton* b : admin->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("确认（&Y）"))
            confirm = b;
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(waitUntil([&] { return confirm->isEnabled(); }));
    admin->findChild<QLineEdit*>()->setText(QStringLiteral("   "));
    confirm->click();
    EXPECT_EQ(m_prompter.texts().last(), QStringLiteral("请输入密码。"));
    EXPECT_TRUE(admin->isVisible());
    admin->findChild<QLineEdit*>()->setText(QStringLiteral("part@x"));
    confirm->click();
    ASSERT_TRUE(waitUntil([&] { return m_window->isVisible(); }));
    EXPECT_TRUE(QFile::exists(m_fx.runFile(QStringLiteral("tidemere.txt"))));
}

// The download window belongs to the main window, sits over its middle and stays usable while
// the main window's controls are disabled; its close button is the same as "退出".
TEST_F(WindowTest, ClosingTheDownloadWindowCancelsTheDownload)
{
    m_fx.putDocument(QStringLiteral("downfiles/Ahri_1.zip"), QByteArray(400000, 'z'));
    compose({QStringLiteral("--rate"), QStringLiteral("50000")});
    start();
    applyCard(1, 1);
    ASSERT_TRUE(waitUntil([&] { return downloadWindow() && downloadWindow()->isVisible(); }));
    DownloadWindow* download = downloadWindow();
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_TRUE(download->isEnabled());
    EXPECT_TRUE(download->findChild<QPushButton*>(QStringLiteral("quit"))->isEnabled());
    EXPECT_EQ(download->parentWidget(), m_window.get());
    const QPoint offset = download->geometry().center() - m_window->geometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();

    download->windowHandle()->close();
    ASSERT_TRUE(waitUntil([&] { return page()->isEnabled(); }));
    EXPECT_EQ(downloadWindow(), nullptr);
    EXPECT_FALSE(downloadsLeft());
    EXPECT_FALSE(QFile::exists(GameFolder::archivePath(m_fx.gameDir(), QStringLiteral("Ahri_Vesk.zip"))));
    EXPECT_EQ(m_prompter.texts(), QStringList{ApplyQuestion});
}

// Closing the main window during a download asks first; Yes cancels, cleans up and ends.
TEST_F(WindowTest, ClosingTheMainWindowDuringADownloadAsksToCancel)
{
    m_fx.putDocument(QStringLiteral("downfiles/Ahri_1.zip"), QByteArray(400000, 'z'));
    compose({QStringLiteral("--rate"), QStringLiteral("50000")});
    start();
    applyCard(1, 1);
    ASSERT_TRUE(waitUntil([&] { return m_app->downloader().outputs().amount.toLongLong() > 0; }));

    m_prompter.calls.clear();
    m_prompter.answers << false;
    EXPECT_FALSE(m_window->close());
    EXPECT_EQ(m_prompter.texts(), QStringList{QStringLiteral("正在下载皮肤，是否取消下载并关闭？")});
    EXPECT_TRUE(m_app->downloader().running()) << "No goes on downloading";
    EXPECT_TRUE(m_window->isVisible());

    m_prompter.calls.clear();
    m_prompter.answers << true;
    m_window->close();
    EXPECT_FALSE(m_app->applying());
    EXPECT_FALSE(downloadsLeft()) << "no download folder or temporary file is left";
    EXPECT_FALSE(QFile::exists(GameFolder::archivePath(m_fx.gameDir(), QStringLiteral("Ahri_Vesk.zip"))));
    // The program is ending: a further close goes through without a question.
    m_prompter.calls.clear();
    EXPECT_TRUE(m_window->close());
    EXPECT_TRUE(m_prompter.calls.isEmpty());
}

// After an apply the window comes to the front once, stays the same native window, and its
// controls come back after the pause.
TEST_F(WindowTest, ApplyEndsWithOneBringToFrontAndEnablesAfterThePause)
{
    compose();
    start();
    QWindow* native = m_window->windowHandle();
    const WId id = m_window->winId();
    int hides = 0;
    struct HideCounter : QObject
    {
        int* count;
        explicit HideCounter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Hide)
                ++*count;
            return false;
        }
    } counter(&hides);
    m_window->installEventFilter(&counter);
    QElapsedTimer sinceFinish;
    bool disabledAtFinish = false;
    QObject::connect(&m_app->apply(), &WeeklySkinApply::finished, [&] {
        disabledAtFinish = !page()->isEnabled();
        sinceFinish.start();
    });
    applyCard(1, 3);
    ASSERT_TRUE(waitUntil([&] { return sinceFinish.isValid() && page()->isEnabled(); }));
    EXPECT_TRUE(disabledAtFinish);
    EXPECT_GE(sinceFinish.elapsed(), MainWindow::FrontPauseMs - 50);
    EXPECT_EQ(m_window->windowHandle(), native);
    EXPECT_EQ(m_window->winId(), id);
    EXPECT_EQ(hides, 0) << "the window is never hidden and shown again";
    EXPECT_FALSE(m_window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    m_window->removeEventFilter(&counter);
}

// Every field shows the largest values whole and no two controls overlap.
TEST(DownloadWindow, FieldsShowLargeSizesWhole)
{
    QWidget owner;
    owner.setGeometry(300, 200, 800, 520);
    DownloadWindow window(&owner);
    DownloadOutputs o;
    o.status = QStringLiteral("服务器不支持网络续传");
    o.amount = QStringLiteral("10737418240"); // 10 GB in bytes
    o.speed = QStringLiteral("1048576.99");
    o.remaining = QStringLiteral("10485760");
    o.progress = 42;
    window.display(o);
    for (const QString& name : {QStringLiteral("status"), QStringLiteral("amount"), QStringLiteral("speed"),
                                QStringLiteral("remaining")}) {
        auto* field = window.findChild<QLabel*>(name);
        ASSERT_NE(field, nullptr) << name.toStdString();
        EXPECT_GE(field->width(), field->sizeHint().width())
            << name.toStdString() << ": " << field->text().toStdString();
    }
    QList<QWidget*> shown;
    for (QWidget* c : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->isHidden())
            shown << c;
    for (QWidget* c : shown) {
        EXPECT_TRUE(window.rect().contains(c->geometry()))
            << c->metaObject()->className() << " " << c->objectName().toStdString() << " at x "
            << c->geometry().x() << ", width " << c->width();
        if (auto* label = qobject_cast<QLabel*>(c))
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        for (QWidget* d : shown)
            EXPECT_TRUE(c == d || !c->geometry().intersects(d->geometry()))
                << c->objectName().toStdString() << " overlaps " << d->objectName().toStdString();
    }
    window.centreOnOwner();
    EXPECT_LE((window.geometry().center() - owner.geometry().center()).manhattanLength(), 2);
}

TEST(MainWindowStyle, LightTextOnlyOnItsOwnLabels)
{
    TidemereFixture fx;
    ScriptedPrompter prompter;
    EngineBinding engine(fx.runDir());
    TidemereApp app(fx.runDir(), prompter, engine);
    MainWindow w(app);
    const QColor light(230, 230, 230);
    QLabel* notes = nullptr;
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->text().startsWith(QStringLiteral("使用注意")))
            notes = l;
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
