// The lock that keeps writers of the game's list apart: its file, a call that waits for another
// holder, a call that gives up, and two processes writing one list at once.

#include "tests/engine/enginefixture.h"
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#ifdef Q_OS_WIN
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

// Holds the list's lock as another program would, until released.
class HeldLock final
{
public:
    // Opens or creates the file and blocks until the lock is granted, since neither call asks to
    // fail at once. Both kinds of lock belong to this particular open of the file, so they also
    // shut out the engine when it runs in the same process.
    explicit HeldLock(const QString& file)
    {
#ifdef Q_OS_WIN
        // Sharing is granted in full so that others can still open the file; only the lock itself
        // keeps them apart.
        m_handle = ::CreateFileW(reinterpret_cast<const wchar_t*>(file.utf16()), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        // The zeroed structure means offset 0, so together with the length of 1 only the first
        // byte is locked.
        OVERLAPPED range{};
        m_held = m_handle != INVALID_HANDLE_VALUE &&
                 ::LockFileEx(m_handle, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &range);
#else
        // Close-on-exec matters because a child process that inherited the descriptor would keep
        // the lock alive after release().
        m_fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX) == 0;
#endif
    }
    ~HeldLock()
    {
        release();
    }
    bool held() const
    {
        return m_held;
    }
    // Closing the handle or descriptor gives up the lock. Resetting the member makes a second call
    // do nothing, which the destructor relies on after an explicit release.
    void release()
    {
#ifdef Q_OS_WIN
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
#else
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
#endif
        m_held = false;
    }

private:
#ifdef Q_OS_WIN
    HANDLE m_handle = INVALID_HANDLE_VALUE;
#else
    int m_fd = -1;
#endif
    bool m_held = false;
};

TEST_F(EngineTest, TheLockFileStaysBesideTheListAndIsNeverATarget)
{
    GameFolder g;
    ASSERT_EQ(mount(g.gameDir(), g.archive(QStringLiteral("Ahri.zip"), heroArchive("Ahri"))), 1);
    const QString lockFile = g.game(lockFileName);
    EXPECT_TRUE(QFileInfo(lockFile).isFile());
    EXPECT_FALSE(readAll(g.list()).contains("lock"));
    // The programs' start-up clean-up deletes files of this form; the lock file is not one.
    EXPECT_FALSE(
        QRegularExpression(QStringLiteral("^\\..*[.-]qmk-(\\d+)-.*\\.tmp$")).match(lockFileName).hasMatch());

    // The second spelling differs in case and ends in a dot and a space, which Windows ignores, so
    // there it names the same file.
    for (const QByteArray name : {QByteArray("ClientZips.lock"), QByteArray("clientzips.LOCK. ")}) {
        SCOPED_TRACE(name.toStdString());
        // The name is put in the list so that a call which accepted it would have a line to
        // remove.
        writeAll(g.list(), stockList + name + "\r\n");
        expectEveryNamedCallRefuses(g, name);
        EXPECT_EQ(failure(), QMK_FAILURE_BAD_NAME);
        EXPECT_TRUE(QFileInfo(lockFile).isFile());
    }
}

TEST_F(EngineTest, ACallWaitsWhileAnotherProgramHoldsTheLock)
{
    GameFolder g;
    writeAll(g.game(QStringLiteral("Lux.zip")), "zip");
    // The lock is taken before the thread starts, so the call cannot get in first.
    HeldLock other(g.game(lockFileName));
    ASSERT_TRUE(other.held());

    int result = -1;
    std::thread call([&] { result = enable(g.gameDir(), "Lux.zip", 1); });
    // Gives the call time to reach the lock. The engine's own wait has to be longer than this, or
    // the call would give up before the release below.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(readAll(g.list()), stockList) << "no write while another holds the lock";
    other.release();
    // The join comes before result is read, because the thread writes it by reference.
    call.join();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(readAll(g.list()), stockList + "Lux.zip\r\n");
}

TEST_F(FaultEngineTest, EveryExportGivesUpWhenTheLockStaysHeldAndChangesNothing)
{
    // Each entry returns the export's answer plus its result slots. The slots start at 7, so one
    // left unwritten makes the sum nonzero, and a sum of 0 means that every item was answered 0.
    const std::function<int(const GameFolder&)> calls[] = {
        [](const GameFolder& g) { return mount(g.gameDir(), g.src(QStringLiteral("Ahri.zip"))); },
        [](const GameFolder& g) {
            // Kept in a named variable because the array below holds a pointer into its bytes.
            const QByteArray zip = native(g.src(QStringLiteral("Ahri.zip")));
            const char* zips[] = {zip.constData()};
            int results[1] = {7};
            return s_mountMany(native(g.gameDir()).constData(), zips, 1, results, nullptr) + results[0];
        },
        [](const GameFolder& g) { return uninstall(g.gameDir(), "Lux.zip"); },
        [](const GameFolder& g) {
            const char* names[] = {"Lux.zip"};
            int results[1] = {7};
            return s_uninstallMany(native(g.gameDir()).constData(), names, 1, results) + results[0];
        },
        [](const GameFolder& g) { return enable(g.gameDir(), "Lux.zip", 0); },
        [](const GameFolder& g) {
            const char* names[] = {"Lux.zip", "Jinx.zip"};
            const int on[] = {0, 1};
            int results[2] = {7, 7};
            return s_enableMany(native(g.gameDir()).constData(), names, on, 2, results) + results[0] +
                   results[1];
        },
    };
    // Limits the wait so that each call gives up while the lock is still held; other lets go only
    // at the end of its round.
    s_setLockWait(100);
    int index = 0;
    for (const auto& call : calls) {
        SCOPED_TRACE(index++);
        GameFolder g;
        g.archive(QStringLiteral("Ahri.zip"), heroArchive("Ahri"));
        // Lux is listed and Jinx is not, so each switch or removal in the table would change
        // something if it went ahead.
        writeAll(g.game(QStringLiteral("Lux.zip")), "zip");
        writeAll(g.game(QStringLiteral("Jinx.zip")), "zip");
        writeAll(g.list(), stockList + "Lux.zip\r\n");
        HeldLock other(g.game(lockFileName));
        ASSERT_TRUE(other.held());
        // Taken after the holder has opened the lock file, since that open may create it in Game.
        const auto before = snapshot(g.root());
        EXPECT_EQ(call(g), 0);
        EXPECT_EQ(failure(), QMK_FAILURE_LIST_BUSY);
        EXPECT_EQ(snapshot(g.root()), before) << "a copied archive is taken back";
    }
}

// Two drivers, each loading the real engine, mount, switch and remove their own archives in one
// game folder at once, round after round. Every line each asked for is there exactly once.
TEST(EngineTwoProcesses, NoLineIsLostWhenTwoProgramsWriteTheListAtOnce)
{
    // Two tags, 20 rounds and two parts make 80 source archives, and no name is shared between the
    // drivers.
    constexpr int rounds = 20;
    const QStringList tags = {QStringLiteral("P"), QStringLiteral("Q")};
    GameFolder g;
    for (const QString& tag : tags) {
        for (int r = 0; r < rounds; ++r) {
            for (const char* part : {"a", "b"})
                g.archive(QStringLiteral("%1_%2_%3.zip").arg(tag).arg(r).arg(QLatin1String(part)),
                          heroArchive("Ahri"));
        }
    }
    const QString driver =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("engine_driver"));
    QList<QProcess*> processes;
    // Both drivers are started before either is waited for, so that their writes overlap.
    for (const QString& tag : tags) {
        auto* process = new QProcess;
        // Error output is merged in so that a failing driver's message appears in the check of its
        // exit code.
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(driver, {TestEnv::realEngineLibrary(), g.gameDir(), g.src(QString()), tag,
                                QString::number(rounds)});
        processes << process;
    }
    for (QProcess* process : processes) {
        EXPECT_TRUE(process->waitForFinished(60000)) << qPrintable(driver);
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), 0) << process->readAll().toStdString();
        delete process;
    }

    const QByteArray list = readAll(g.list());
    ASSERT_TRUE(list.startsWith(stockList));
    ASSERT_TRUE(list.endsWith("\r\n"));
    // Cutting the last CRLF keeps split from yielding an empty final entry.
    // "P_0_a.zip\r\nQ_0_a.zip\r\n" becomes "P_0_a.zip\r" and "Q_0_a.zip", so every line but the
    // last must still end in a carriage return. The two checks above have to pass first for these
    // cuts to be right.
    QList<QByteArray> lines = list.mid(stockList.size()).chopped(2).split('\n');
    QSet<QByteArray> seen;
    for (QByteArray& line : lines) {
        ASSERT_TRUE(line.endsWith('\r') || &line == &lines.last()) << line.toStdString();
        if (line.endsWith('\r'))
            line.chop(1);
        EXPECT_FALSE(seen.contains(line)) << "listed twice: " << line.toStdString();
        seen.insert(line);
    }
    // The list should end with the 40 "a" archives. Game should hold those 40, the "b" archive of
    // each driver's last round (P_19_b.zip and Q_19_b.zip), the list and the lock file, 44 files
    // in all.
    QSet<QByteArray> expected;
    QSet<QString> expectedFiles = {QStringLiteral("ClientZips.txt"), lockFileName};
    for (const QString& tag : tags) {
        for (int r = 0; r < rounds; ++r) {
            expected.insert(QStringLiteral("%1_%2_a.zip").arg(tag).arg(r).toUtf8());
            expectedFiles.insert(QStringLiteral("%1_%2_a.zip").arg(tag).arg(r));
        }
        expectedFiles.insert(QStringLiteral("%1_%2_b.zip").arg(tag).arg(rounds - 1)); // disabled, kept
    }
    // As sorted text, so a failure names the lines lost or doubled.
    const auto text = [](const QSet<QByteArray>& lines) {
        QList<QByteArray> sorted(lines.begin(), lines.end());
        std::sort(sorted.begin(), sorted.end());
        return sorted.join(' ').toStdString();
    };
    EXPECT_EQ(text(seen), text(expected));
    // Hidden files are included so that a leftover temporary file whose name starts with a dot
    // fails the comparison.
    const QStringList files =
        QDir(g.gameDir() + QStringLiteral("/Game")).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(QSet<QString>(files.begin(), files.end()), expectedFiles);
}

} // namespace
