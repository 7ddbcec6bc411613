// The Qt implementations of Prompter and Desktop, offscreen: dialogs are answered by a timer
// that finds the open dialog, and every address goes to a URL handler of the test instead of
// a real browser or file manager.

#include "common/widgets/qtprompter.h"
#include "common/widgets/systemdesktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

using namespace qmk;

namespace {

// Records the addresses it is handed. QDesktopServices calls a handler's slot by its name, "open",
// so the class needs Q_OBJECT and the slot has to keep this name and a QUrl parameter.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// Runs `act` on the first modal dialog that opens.
void whenDialogOpens(std::function<void(QWidget*)> act)
{
    // A modal dialog keeps its caller waiting in an event loop of its own, so the test cannot act
    // after the call. The timer fires inside that loop instead; it therefore has to be started
    // before the dialog is opened, and one start answers one dialog.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            // Stopped before act runs, so a nested event loop in there cannot fire it again;
            // deleted later because this code runs from the timer's own signal.
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start(10);
}

TEST(QtPrompter, MessageBoxesShowCaptionTextAndIconAndMapTheAnswer)
{
    QtPrompter prompter;
    struct Case
    {
        const char* name;
        QMessageBox::StandardButton press; // NoButton: press Escape
        bool expected;
    };
    const Case cases[] = {{"yes", QMessageBox::Yes, true},
                          {"no", QMessageBox::No, false},
                          {"escape", QMessageBox::NoButton, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Capturing by reference works because askYesNo returns only after the box is closed,
        // while these locals still exist.
        whenDialogOpens([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            if (c.press == QMessageBox::NoButton) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(box, &escape);
            } else
                box->button(c.press)->click();
        });
        EXPECT_EQ(prompter.askYesNo(Prompter::Icon::Question, QStringLiteral("Quillmark"),
                                    QStringLiteral("确定删除？")),
                  c.expected);
        EXPECT_EQ(title, QStringLiteral("Quillmark"));
        EXPECT_EQ(text, QStringLiteral("确定删除？"));
        EXPECT_EQ(icon, QMessageBox::Question);
    }

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenDialogOpens([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        icon = box->icon();
        box->accept();
    });
    prompter.message(Prompter::Icon::Error, QStringLiteral("QuillMark"), QStringLiteral("错误"));
    EXPECT_EQ(icon, QMessageBox::Critical);
}

TEST(QtPrompter, AReportTallerThanTheScreenScrollsAndKeepsItsButtonOnScreen)
{
    QtPrompter prompter;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct
    {
        int lines;
        bool scrolls;
    } cases[] = {{3, false}, {200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        QString report = QStringLiteral("共挂载%1个皮肤文件\r\n").arg(c.lines);
        for (int i = 0; i < c.lines; ++i)
            report += QStringLiteral("skin_%1.zip：不是可读取的ZIP压缩文件\r\n").arg(i);
        QString shown;
        bool scrolling = false;
        int height = 0;
        whenDialogOpens([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            shown = box->text();
            // Taken while the box is still open: the scroll area is what tells the long layout
            // from the plain one, and frameGeometry counts the title bar too, if there is one.
            scrolling = box->findChild<QScrollArea*>() != nullptr;
            height = box->frameGeometry().height();
            box->accept();
        });
        prompter.message(Prompter::Icon::None, QStringLiteral("引擎反馈结果"), report);
        EXPECT_EQ(shown, report);
        EXPECT_EQ(scrolling, c.scrolls);
        EXPECT_LE(height, screen.height());
    }
}

TEST(QtPrompter, PickFilesGivesFullPathsEvenWithSemicolonsInNames)
{
    QTemporaryDir dir;
    for (const char* name : {"a;b.zip", "c d.zip"}) {
        // Opening for writing creates the empty file; the dialog only accepts names of files that
        // exist.
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QtPrompter prompter;
    QString title;
    whenDialogOpens([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        // The names typed below are relative, so the folder has to be set first.
        dialog->setDirectory(dir.path());
        // fileNameEdit is the name of the input line in Qt's own dialog; a native one has no such
        // child. Quotes around each name keep the semicolon and the space inside it.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QStringLiteral("\"a;b.zip\" \"c d.zip\""));
        // accept is protected in QFileDialog but public in QDialog; being virtual, the call still
        // ends in QFileDialog's version.
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, which checks the names
    });
    QStringList picked = prompter.pickFiles(QStringLiteral("请选择要打开的ZIP皮肤资源文件"),
                                            QStringLiteral("ZIP皮肤资源文件|*.zip"));
    picked.sort();
    EXPECT_EQ(title, QStringLiteral("请选择要打开的ZIP皮肤资源文件"));
    EXPECT_EQ(picked, (QStringList{QDir::toNativeSeparators(dir.filePath(QStringLiteral("a;b.zip"))),
                                   QDir::toNativeSeparators(dir.filePath(QStringLiteral("c d.zip")))}));

    whenDialogOpens([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(prompter.pickFolder(QStringLiteral("请选择你要保存到哪个目录")), QString());
}

// A Windows filter is a run of label|pattern pairs. The third row has four parts, so two entries
// joined by ;; come out, with the semicolon between *.png and *.jpg turned into a space. A text
// without a bar is taken as a Qt filter already and passes unchanged.
TEST(QtPrompter, TranslatesWindowsFilters)
{
    EXPECT_EQ(QtPrompter::qtFilter(QStringLiteral("ZIP皮肤资源文件|*.zip")),
              QStringLiteral("ZIP皮肤资源文件 (*.zip)"));
    EXPECT_EQ(QtPrompter::qtFilter(QStringLiteral("MAP文件（*.map）|*.map")),
              QStringLiteral("MAP文件（*.map） (*.map)"));
    EXPECT_EQ(QtPrompter::qtFilter(QStringLiteral("图片|*.png;*.jpg|全部|*.*")),
              QStringLiteral("图片 (*.png *.jpg);;全部 (*.*)"));
    EXPECT_EQ(QtPrompter::qtFilter(QStringLiteral("ZIP (*.zip)")), QStringLiteral("ZIP (*.zip)"));
}

TEST(SystemDesktop, OpensOnlyWebAndFileAddresses)
{
    UrlSink sink;
    // Refused schemes get the handler too: if one were let through, sink would show it and no
    // outside program would start.
    for (const char* scheme : {"http", "https", "file", "javascript", "ftp", "mailto", "steam", "tencent"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &sink, "open");

    SystemDesktop desktop;
    struct Case
    {
        const char* url;
        bool opened;
    };
    // QUrl lowers the scheme's letter case, so HTTPS passes as https; an http address without a
    // host is refused although its scheme is allowed.
    const Case cases[] = {
        {"http://127.0.0.1:8080/Course/index.htm", true},
        {"HTTPS://example.invalid/skin?id=1", true},
        {"file:///tmp", true},
        {"javascript:alert(1)", false},
        {"ftp://example.invalid/x.zip", false},
        {"mailto:a@example.invalid", false},
        {"tencent://message/?uin=1", false},
        {"http:///nohost", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        sink.opened.clear();
        EXPECT_EQ(desktop.openUrl(QUrl(QString::fromUtf8(c.url))), c.opened);
        EXPECT_EQ(sink.opened.size(), c.opened ? 1 : 0);
    }

    QTemporaryDir dir;
    sink.opened.clear();
    EXPECT_TRUE(desktop.openFolder(dir.path()));
    EXPECT_FALSE(desktop.openFolder(dir.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(desktop.openFolder(QString()));
    // One entry for three calls: the absent folder and the empty path were not handed on.
    EXPECT_EQ(sink.opened, QList<QUrl>{QUrl::fromLocalFile(dir.path())});

    // Handlers hold for the whole process, so they are taken back before sink goes out of scope
    // and other tests run.
    for (const char* scheme : {"http", "https", "file", "javascript", "ftp", "mailto", "steam", "tencent"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

TEST(SystemDesktop, RevealFileFallsBackToTheFolderWithoutAFileManager)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows always has Explorer, which selects the file itself; the folder is the "
                    "fallback of desktops without a file manager";
#endif
    UrlSink sink;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &sink, "open");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("[QUILLMARK]备份.zip"));
    QFile(file).open(QIODevice::WriteOnly);

    SystemDesktop desktop;
    EXPECT_TRUE(desktop.revealFile(file));
    EXPECT_FALSE(desktop.revealFile(QString()));
    for (int i = 0; i < 200 && sink.opened.isEmpty(); ++i) // the D-Bus answer may come later
        QCoreApplication::processEvents(QEventLoop::AllEvents, 25);
    // value(0) gives an empty QUrl if nothing came, so the check fails instead of reading past the
    // list.
    EXPECT_EQ(sink.opened.value(0), QUrl::fromLocalFile(dir.path()));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

} // namespace

int main(int argc, char** argv)
{
    // No session bus: the file manager's D-Bus interface is unreachable, as on a bare system.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Built before the tests, because widgets need a QApplication, and after the bus address is
    // cleared, so nothing in it can connect first.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "widgets_test.moc"
