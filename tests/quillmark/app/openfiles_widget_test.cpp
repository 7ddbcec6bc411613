// Files handed to the running QuillMark (its first start's command line, then a second start's
// files passed on by the instance channel) go into one mount run each time the window is free;
// a file given twice is mounted once, and a pack goes to the pack manager.
#include "tests/quillmark/library/libraryfixture.h"

#include "quillmark/app/quillmarkshell.h"
#include "quillmark/kit/showtoast.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/widgets/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

using namespace qmk;
using namespace quillmark;

namespace {
class OpenFilesTest : public LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        makeApp();
        app->store().load();
        window = std::make_unique<MainWindow>(*app);
        shell = std::make_unique<QuillMarkShell>(*app, *window);
        window->show();
    }
    void TearDown() override { CloseToast(); }
    // Lets the queue start its runs and the runs finish (at most 20 s).
    void settle(int rows)
    {
        QElapsedTimer clock;
        clock.start();
        while ((app->store().count() < rows || window->isBusy()) && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // One more moment, for a run that would start late with a file given twice.
        const qint64 quiet = clock.elapsed() + 600;
        while (clock.elapsed() < quiet)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QuillMarkShell> shell;
};

TEST_F(OpenFilesTest, FirstStartAndSecondStartFilesAreMountedOnceEach)
{
    const QString a = skin(QStringLiteral("a.zip"), QStringLiteral("Ahri"));
    const QString b = skin(QStringLiteral("b.zip"), QStringLiteral("Annie"));
    const QString c = skin(QStringLiteral("c.zip"), QStringLiteral("Zed"));
    // The first start's command line, then what a second start forwards while the first waits.
    shell->openFiles({a, b});
    shell->openFiles({QStringLiteral("--some-option"), b, c, a});
    settle(3);
    EXPECT_EQ(rowFileNames(),
              (QStringList{QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip")}));
    EXPECT_EQ(app->store().journal().batches().size(), 1) << "one mount run";
    expectInStep();

    // Later, the same file again: a new run, which reports it as already mounted, not a second row.
    shell->openFiles({a});
    settle(3);
    EXPECT_EQ(app->store().count(), 3);
}
} // namespace
