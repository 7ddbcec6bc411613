// Every window of the search tool, in each language: no text wider (or, wrapped, taller) than its box.
#include "common/ui/apptranslation.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/scriptedprompter.h"
#include "tests/support/testenv.h"
#include "tests/vistrel/support/vistrelfixtures.h"
#include "tools/screens/textfit.h"
#include "vistrel/widgets/checkingwindow.h"
#include "vistrel/widgets/greetingwindow.h"
#include "vistrel/widgets/mainwindow.h"
#include "vistrel/widgets/vistrelstartup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace qmk;
using namespace vistrel;

namespace {

// Runs once for each language code, with a server, a run folder and a maker.ini of its own. The
// translation is installed at the end of `SetUp`, before the test body creates any window, so the
// windows take their texts from it.
class VistrelTextFitTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sites.running());
        ASSERT_TRUE(runDir.isValid());
        QFile in(QDir(TestEnv::sourceDir()).filePath(QStringLiteral("resources/maker.ini.in")));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray text = in.readAll();
        text.replace("@MAKER@", sites.base().toUtf8());
        QFile out(QDir(runDir.path()).filePath(QStringLiteral("maker.ini")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        language = QString::fromLatin1(GetParam());
        translation = std::make_unique<AppTranslation>(QStringLiteral("vistrel"), language,
                                                       TestEnv::binaryDir() + QStringLiteral("/i18n"));
        // Only English is required to have a loaded catalog; the other language runs without this
        // check.
        if (language == AppTranslation::English)
            ASSERT_TRUE(translation->catalogLoaded());
    }
    // The windows are locals of the test body, so they are already gone when the translation is
    // dropped here.
    void TearDown() override { translation.reset(); }

    // The window is shown and given 20 ms of event processing so that its layout settles before
    // the texts are measured. The failure message lists each clipped text under the given name.
    static void expectFits(QWidget& window, const char* name)
    {
        window.show();
        QTest::qWait(20);
        const QStringList clipped = clippedTexts(&window);
        EXPECT_TRUE(clipped.isEmpty()) << name << ":\n" << clipped.join(QLatin1Char('\n')).toStdString();
    }

    DemoSites sites;
    QTemporaryDir runDir;
    QString language;
    std::unique_ptr<AppTranslation> translation;
};

TEST_P(VistrelTextFitTest, EveryWindowHoldsItsTexts)
{
#ifdef _WIN32
    // The skip returns from the test, so nothing below it runs on Windows.
    GTEST_SKIP() << "the fit is checked in the native build: wine's fonts are not a player's";
#endif
    {
        // The block closes this window before the next one opens. None of them is left over when
        // the clicker below looks for the active modal window.
        GreetingWindow greeting;
        expectFits(greeting, "greeting");
    }
    {
        CheckingWindow checking;
        expectFits(checking, "checking");
    }
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    VistrelStartup startup(runDir.path(), prompter, desktop);
    std::optional<bool> started;
    QObject::connect(&startup, &VistrelStartup::finished, [&](bool ok) { started = ok; });
    // The start waits for its greeting to be clicked, so this timer clicks the first modal window
    // it finds and then removes itself. It must be running before `start` is.
    auto* clicker = new QTimer;
    QObject::connect(clicker, &QTimer::timeout, clicker, [clicker] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            QTest::mouseClick(modal, Qt::LeftButton, {}, QPoint(200, 150));
            clicker->deleteLater();
        }
    });
    clicker->start(10);
    QTimer::singleShot(0, &startup, &VistrelStartup::start);
    // The two asserts separate a start that never finished from one that finished with a failure.
    ASSERT_TRUE(VistrelFixtures::waitUntil([&] { return started.has_value(); }));
    ASSERT_TRUE(*started);
    MainWindow* window = startup.mainWindow();
    ASSERT_NE(window, nullptr);
    // A tab widget shows one page at a time, so each tab is brought to the front before it is
    // measured.
    for (int tab = 0; tab < window->tabs()->count(); ++tab) {
        window->tabs()->setCurrentIndex(tab);
        // The temporary behind `qPrintable` lives until the call returns, which is long enough
        // because the name is used only inside it.
        expectFits(*window, qPrintable(window->tabs()->tabText(tab)));
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, VistrelTextFitTest, ::testing::Values("zh_CN", "en"));

} // namespace
