// Every window of the weekly assistant, in each language: no text wider (or, wrapped, taller)
// than its box.
#include "common/engine/enginebinding.h"
#include "common/platform/runfiles.h"
#include "common/ui/apptranslation.h"
#include "tests/support/makerdserver.h"
#include "tests/support/scriptedprompter.h"
#include "tests/support/testenv.h"
#include "tests/tidemere/tidemerefixture.h"
#include "tidemere/tidemereapp.h"
#include "tidemere/widgets/connectionnotice.h"
#include "tidemere/widgets/downloadwindow.h"
#include "tidemere/widgets/mainwindow.h"
#include "tidemere/widgets/statuswindow.h"
#include "tidemere/widgets/usedskinswindow.h"
#include "tools/screens/textfit.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace qmk;
using namespace tidemere;

namespace {

// The test parameter is the language code. SetUp depends on its order: the server must be running
// before its address can go into maker.ini, and the engine library and maker.ini are put in the
// run folder before the engine binding and the app are built from that folder.
class TidemereTextFitTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        qputenv("tmp", m_tmp.path().toLocal8Bit());
        const QString language = QString::fromLatin1(GetParam());
        m_translation = std::make_unique<AppTranslation>(QStringLiteral("tidemere"), language,
                                                         TestEnv::binaryDir() + QStringLiteral("/i18n"));
        // The check is limited to English: without its catalog the windows could show untranslated
        // texts, and the test would measure the wrong ones.
        if (language == AppTranslation::English)
            ASSERT_TRUE(m_translation->catalogLoaded());
        m_server = std::make_unique<MakerdServer>(m_fx.serverRoot(), QStringList{});
        ASSERT_TRUE(m_server->running());
        QFile::copy(TestEnv::realEngineLibrary(), m_fx.runFile(RunFiles::engineLibrary()));
        QFile maker(m_fx.runFile(QStringLiteral("maker.ini")));
        ASSERT_TRUE(maker.open(QIODevice::WriteOnly));
        maker.write("[Maker]\r\nBaseUrl=" + m_server->baseUrl().toLatin1() + "\r\n");
        maker.close();
        m_engine = std::make_unique<EngineBinding>(m_fx.runDir());
        m_app = std::make_unique<TidemereApp>(m_fx.runDir(), m_prompter, *m_engine);
    }
    void TearDown() override
    {
        // The app is released while the engine and the server still exist; those two go later,
        // with the test object.
        m_app.reset();
        m_translation.reset();
        qunsetenv("tmp");
    }

    // Shows the window and runs events for 20 ms, so that the layout has settled before the texts
    // are measured. A failure lists the clipped texts one per line under the window's name.
    static void expectFits(QWidget& window, const char* name)
    {
        window.show();
        QTest::qWait(20);
        const QStringList clipped = clippedTexts(&window);
        EXPECT_TRUE(clipped.isEmpty()) << name << ":\n" << clipped.join(QLatin1Char('\n')).toStdString();
    }

    QTemporaryDir m_tmp;
    TidemereFixture m_fx;
    ScriptedPrompter m_prompter;
    std::unique_ptr<AppTranslation> m_translation;
    std::unique_ptr<MakerdServer> m_server;
    std::unique_ptr<EngineBinding> m_engine;
    std::unique_ptr<TidemereApp> m_app;
};

TEST_P(TidemereTextFitTest, EveryWindowHoldsItsTexts)
{
#ifdef _WIN32
    GTEST_SKIP() << "the fit is checked in the native build: wine's fonts are not a player's";
#endif
    MainWindow window(*m_app);
    window.runStartupSequence();
    // The window may appear only after the startup sequence has returned, so events are run until
    // it is visible. On a timeout the prompter's texts show which messages came up instead.
    ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }))
        << m_prompter.texts().join(QLatin1Char(',')).toStdString();
    expectFits(window, "main");
    {
        // Each child window has its own block, so it is destroyed before the next one is shown and
        // before its parent.
        DownloadWindow download(&window);
        expectFits(download, "download");
    }
    {
        StatusWindow status(&window);
        expectFits(status, "status");
    }
    {
        ConnectionNotice notice(&window);
        expectFits(notice, "connection notice");
    }
    {
        UsedSkinsWindow used(m_fx.runDir(), m_fx.gameDir(), *m_engine, m_prompter, &window);
        expectFits(used, "used skins");
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TidemereTextFitTest, ::testing::Values("zh_CN", "en"));

} // namespace
