// EnableOperation(s), UninstallSkin and UninstallSkins: the changes to the archive list and to the
// archives in Game, and the names they refuse to touch.

#include "tests/engine/enginefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST_F(EngineTest, EnableAndDisableAreIdempotentAndKeepTheArchive)
{
    GameFolder g;
    ASSERT_EQ(mount(g.gameDir(), g.archive(QStringLiteral("Lux.zip"), heroArchive("Lux"))), 1);
    const QByteArray archive = readAll(g.game(QStringLiteral("Lux.zip")));

    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(enable(g.gameDir(), "Lux.zip", 0), 1);
        EXPECT_EQ(readAll(g.list()), stockList);
        EXPECT_EQ(readAll(g.game(QStringLiteral("Lux.zip"))), archive);
    }
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(enable(g.gameDir(), "Lux.zip", 1), 1);
        EXPECT_EQ(readAll(g.list()), stockList + "Lux.zip\r\n");
    }

    // Listing needs the archive; unlisting a name that is not there is already done.
    const auto before = snapshot(g.root());
    EXPECT_EQ(enable(g.gameDir(), "Missing.zip", 1), 0);
    EXPECT_EQ(enable(g.gameDir(), "Missing.zip", 0), 1);
    EXPECT_EQ(snapshot(g.root()), before);

    // A list that cannot be written is a failure.
    GameFolder broken;
    writeAll(broken.game(QStringLiteral("Lux.zip")), "zip");
    QFile::remove(broken.list());
    QDir().mkpath(broken.list());
    EXPECT_EQ(enable(broken.gameDir(), "Lux.zip", 1), 0);
}

TEST_F(EngineTest, UninstallRemovesArchiveAndLine)
{
    GameFolder g;
    ASSERT_EQ(mount(g.gameDir(), g.archive(QStringLiteral("Zed.zip"), heroArchive("Zed"))), 1);
    EXPECT_EQ(uninstall(g.gameDir(), "Zed.zip"), 1);
    EXPECT_FALSE(QFileInfo::exists(g.game(QStringLiteral("Zed.zip"))));
    EXPECT_EQ(readAll(g.list()), stockList);
    EXPECT_EQ(uninstall(g.gameDir(), "Zed.zip"), 1) << "both already gone";

    // Only the line left (archive deleted by hand), or only the archive (disabled skin).
    writeAll(g.list(), stockList + "Zed.zip\r\n");
    EXPECT_EQ(uninstall(g.gameDir(), "Zed.zip"), 1);
    EXPECT_EQ(readAll(g.list()), stockList);
    writeAll(g.game(QStringLiteral("Zed.zip")), "zip");
    EXPECT_EQ(uninstall(g.gameDir(), "Zed.zip"), 1);
    EXPECT_FALSE(QFileInfo::exists(g.game(QStringLiteral("Zed.zip"))));

    // A folder of that name is not an archive the engine placed: left alone, reported.
    QDir().mkpath(g.game(QStringLiteral("Zed.zip")));
    EXPECT_EQ(uninstall(g.gameDir(), "Zed.zip"), 0);
    EXPECT_TRUE(QFileInfo(g.game(QStringLiteral("Zed.zip"))).isDir());
}

TEST_F(EngineTest, UninstallOfManyAnswersPerNameAsUninstallDoes)
{
    GameFolder g;
    struct Case
    {
        const char* name; // null: a null entry
        bool listed;
        enum { Nothing, Archive, Folder } inGame;
        int result;
    };
    // clang-format off
    const Case cases[] = {
        {"Ahri.zip", true, Case::Archive, 1},
        {"OnlyListed.zip", true, Case::Nothing, 1},
        {"Disabled.zip", false, Case::Archive, 1},
        {"Gone.zip", false, Case::Nothing, 1},
        {"Ahri.zip", false, Case::Nothing, 1}, // the same name again: already gone
        {"ClientZips.txt", false, Case::Nothing, 0},
        {"clientzips.TXT. ", true, Case::Archive, 0},
        {"x.zip:stream", true, Case::Archive, 0},
        {"../victim.zip", true, Case::Nothing, 0},
        {"sub\\x.zip", true, Case::Nothing, 0},
        {"", false, Case::Nothing, 0},
        {nullptr, false, Case::Nothing, 0},
        {"Folder.zip", true, Case::Folder, 0},
        {"九尾妖狐.zip", true, Case::Archive, 1},
    };
    // clang-format on
    QByteArray list = stockList;
    QByteArray keptList = stockList;
    std::vector<const char*> names;
    QList<QByteArray> encoded;
    for (const Case& c : cases) {
        encoded << (c.name ? native(QString::fromUtf8(c.name)) : QByteArray());
        const QString path = c.name ? g.game(QString::fromUtf8(c.name)) : QString();
        if (c.inGame == Case::Archive && !QFileInfo::exists(path))
            writeAll(path, "zip");
        if (c.inGame == Case::Folder)
            QDir().mkpath(path);
        // The list holds names in GBK; a refused name keeps its line, byte for byte.
        const QByteArray gbk = c.name == QByteArray("九尾妖狐.zip")
                                   ? QByteArray("\xbe\xc5\xce\xb2\xd1\xfd\xba\xfc.zip")
                                   : QByteArray(c.name ? c.name : "");
        if (c.listed) {
            list += gbk + "\r\n";
            if (c.result == 0 && c.inGame != Case::Folder)
                keptList += gbk + "\r\n";
        }
    }
    writeAll(g.list(), list);
    writeAll(g.gameDir() + QStringLiteral("/victim.zip"), "outside Game");
    for (int i = 0; i < encoded.size(); ++i)
        names.push_back(cases[i].name ? encoded[i].constData() : nullptr);

    std::vector<int> results(names.size(), -1);
    EXPECT_EQ(
        s_uninstallMany(native(g.gameDir()).constData(), names.data(), int(names.size()), results.data()), 6);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(cases[i].name ? cases[i].name : "(null)");
        EXPECT_EQ(results[i], cases[i].result);
        if (!cases[i].name || !*cases[i].name || cases[i].inGame == Case::Nothing)
            continue;
        const QFileInfo inGame(g.game(QString::fromUtf8(cases[i].name)));
        EXPECT_EQ(inGame.exists(), cases[i].result == 0) << "removed exactly when answered 1";
    }
    // As UninstallSkin does, a folder of a listed name loses its line but stays.
    EXPECT_EQ(readAll(g.list()), keptList);
    EXPECT_TRUE(QFileInfo(g.game(QStringLiteral("Folder.zip"))).isDir());
    EXPECT_TRUE(QFileInfo::exists(g.gameDir() + QStringLiteral("/victim.zip")));
}

TEST_F(EngineTest, UninstallOfManyChangesNothingWhenTheListCannotBeWrittenOrTheCallIsEmpty)
{
    GameFolder g;
    writeAll(g.game(QStringLiteral("Ahri.zip")), "zip");
    writeAll(g.game(QStringLiteral("Lux.zip")), "zip");
    writeAll(g.list(), stockList + "Ahri.zip\r\n");
    const char* names[] = {"Ahri.zip", "Lux.zip"};
    int results[] = {-1, -1};
    const QByteArray gameDir = native(g.gameDir());

    const auto before = snapshot(g.root());
    EXPECT_EQ(s_uninstallMany(gameDir.constData(), names, 0, results), 0);
    EXPECT_EQ(s_uninstallMany(gameDir.constData(), nullptr, 2, results), 0);
    EXPECT_EQ(s_uninstallMany(gameDir.constData(), names, 2, nullptr), 0);
    EXPECT_EQ(results[0], -1) << "results untouched without names";
    EXPECT_EQ(s_uninstallMany("", names, 2, results), 0);
    EXPECT_EQ(s_uninstallMany(native(g.src(QStringLiteral("none"))).constData(), names, 2, results), 0);
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 0);
    EXPECT_EQ(snapshot(g.root()), before);

    // A list that cannot be read or replaced: no archive is deleted.
    QFile::remove(g.list());
    QDir().mkpath(g.list());
    const auto broken = snapshot(g.root());
    EXPECT_EQ(s_uninstallMany(gameDir.constData(), names, 2, results), 0);
    EXPECT_EQ(snapshot(g.root()), broken);
}

TEST_F(EngineTest, OtherLinesAreKeptByteForByte)
{
    GameFolder g;
    writeAll(g.game(QStringLiteral("Ahri.zip")), "zip");
    // LF-only lines, near misses of the name, a duplicate line and no line end at the end.
    const QByteArray odd = "Aatrox.zip\r\nlf-only.zip\nAhri.zip \r\nxAhri.zip\r\nahri.zip\r\nAhri.zip\r\n"
                           "\r\nAhri.zip\nlast.zip";
    writeAll(g.list(), odd);

    EXPECT_EQ(enable(g.gameDir(), "Ahri.zip", 0), 1);
    EXPECT_EQ(readAll(g.list()),
              "Aatrox.zip\r\nlf-only.zip\nAhri.zip \r\nxAhri.zip\r\nahri.zip\r\n\r\nlast.zip");

    EXPECT_EQ(enable(g.gameDir(), "Ahri.zip", 1), 1);
    EXPECT_EQ(
        readAll(g.list()),
        "Aatrox.zip\r\nlf-only.zip\nAhri.zip \r\nxAhri.zip\r\nahri.zip\r\n\r\nlast.zip\r\nAhri.zip\r\n");

    // A list whose last line is the name and has no line end.
    writeAll(g.list(), "Aatrox.zip\r\nAhri.zip");
    EXPECT_EQ(enable(g.gameDir(), "Ahri.zip", 1), 1);
    EXPECT_EQ(readAll(g.list()), "Aatrox.zip\r\nAhri.zip");
    EXPECT_EQ(uninstall(g.gameDir(), "Ahri.zip"), 1);
    EXPECT_EQ(readAll(g.list()), "Aatrox.zip\r\n");

    // A missing list is an empty one.
    QFile::remove(g.list());
    writeAll(g.game(QStringLiteral("Ahri.zip")), "zip");
    EXPECT_EQ(enable(g.gameDir(), "Ahri.zip", 1), 1);
    EXPECT_EQ(readAll(g.list()), "Ahri.zip\r\n");
}

TEST_F(EngineTest, FileNamesThatReachOutsideGameAreRefused)
{
    const QList<QByteArray> names = {"",         "..",      "../victim.zip", "sub/x.zip", "..\\victim.zip",
                                     "a\\b.zip", "x\ny.zip"};
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toStdString());
        GameFolder g;
        writeAll(g.gameDir() + QStringLiteral("/victim.zip"), "not in Game");
        writeAll(g.game(QStringLiteral("sub/x.zip")), "nested");
        writeAll(g.list(), stockList + name + "\r\n");
        expectEveryNamedCallRefuses(g, name);
    }
}

TEST_F(EngineTest, TheArchiveListAndNamesWithAColonAreNeverTargets)
{
    // Each name lies in Game as a file of its own (the list itself among them) and is listed, so
    // an export that accepted it would delete the file or change the list.
    const QList<QByteArray> names = {"ClientZips.txt",
                                     "clientzips.TXT",
                                     "CLIENTZIPS.TXT. .",
                                     "ClientZips.txt ",
                                     "C:victim.zip",
                                     "x.zip:stream",
                                     ".",
                                     " ",
                                     ". ."};
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toStdString());
        GameFolder g;
        if (!QFileInfo(g.game(QString::fromUtf8(name))).isDir())
            writeAll(g.game(QString::fromUtf8(name)), "zip");
        writeAll(g.list(), stockList + name + "\r\n");
        expectEveryNamedCallRefuses(g, name);
    }

    // A source archive under the list's name is not mounted either.
    GameFolder g;
    const auto before = snapshot(g.gameDir());
    EXPECT_EQ(mount(g.gameDir(), g.archive(QStringLiteral("clientzips.txt"), heroArchive("Ahri"))), 0);
    EXPECT_EQ(snapshot(g.gameDir()), before);
}

} // namespace

namespace {

TEST_F(EngineTest, EnableOfManyAnswersPerArchiveAsEnableDoes)
{
    GameFolder g;
    struct Case
    {
        const char* name;
        int on;
        int result;
        int reason;
    };
    // clang-format off
    const Case cases[] = {
        {"Lux.zip", 1, 1, QMK_FAILURE_NONE},             // mounted, not listed
        {"Zed.zip", 0, 1, QMK_FAILURE_NONE},             // listed
        {"Jinx.zip", 1, 1, QMK_FAILURE_NONE},            // already so
        {"Gone.zip", 1, 0, QMK_FAILURE_NOT_FOUND},       // no archive to list
        {"Gone.zip", 0, 1, QMK_FAILURE_NONE},            // nothing to unlist
        {"Folder.zip", 1, 0, QMK_FAILURE_NOT_A_SKIN},
        {"ClientZips.txt", 0, 0, QMK_FAILURE_BAD_NAME},
        {"../victim.zip", 1, 0, QMK_FAILURE_BAD_NAME},
        {"Lux.zip", 0, 1, QMK_FAILURE_NONE},             // in order: on, then off again
        {"九尾妖狐.zip", 1, 1, QMK_FAILURE_NONE},
    };
    // clang-format on
    writeAll(g.game(QStringLiteral("Lux.zip")), "zip");
    writeAll(g.game(QStringLiteral("Zed.zip")), "zip");
    writeAll(g.game(QStringLiteral("Jinx.zip")), "zip");
    writeAll(g.game(QStringLiteral("九尾妖狐.zip")), "zip");
    QDir().mkpath(g.game(QStringLiteral("Folder.zip")));
    writeAll(g.gameDir() + QStringLiteral("/victim.zip"), "outside Game");
    writeAll(g.list(), stockList + "Zed.zip\r\n");
    QList<QByteArray> encoded;
    std::vector<const char*> names;
    std::vector<int> on;
    for (const Case& c : cases) {
        encoded << native(QString::fromUtf8(c.name));
        on.push_back(c.on);
    }
    for (const QByteArray& name : encoded)
        names.push_back(name.constData());
    std::vector<int> results(names.size(), -1);

    EXPECT_EQ(s_enableMany(native(g.gameDir()).constData(), names.data(), on.data(), int(names.size()),
                           results.data()),
              6);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(results[i], cases[i].result);
        EXPECT_EQ(failure(int(i)), cases[i].reason);
    }
    EXPECT_EQ(readAll(g.list()), stockList + "\xbe\xc5\xce\xb2\xd1\xfd\xba\xfc.zip\r\n");

    // Nothing to do: nothing changes, results untouched.
    const auto before = snapshot(g.root());
    results[0] = 7;
    EXPECT_EQ(s_enableMany(native(g.gameDir()).constData(), names.data(), on.data(), 0, results.data()), 0);
    EXPECT_EQ(s_enableMany(native(g.gameDir()).constData(), names.data(), nullptr, 1, results.data()), 0);
    EXPECT_EQ(s_enableMany(native(g.gameDir()).constData(), nullptr, on.data(), 1, results.data()), 0);
    EXPECT_EQ(s_enableMany(native(g.gameDir()).constData(), names.data(), on.data(), 1, nullptr), 0);
    EXPECT_EQ(results[0], 7);
    EXPECT_EQ(snapshot(g.root()), before);

    // A list that cannot be read: nothing changes, and nothing is said to be done.
    QFile::remove(g.list());
    QDir().mkpath(g.list());
    const auto broken = snapshot(g.root());
    EXPECT_EQ(s_enableMany(native(g.gameDir()).constData(), names.data(), on.data(), 2, results.data()), 0);
    EXPECT_EQ(snapshot(g.root()), broken);
}

TEST_F(EngineTest, FailuresAreKeptPerThread)
{
    GameFolder g;
    EXPECT_EQ(enable(g.gameDir(), "Gone.zip", 1), 0);
    EXPECT_EQ(failure(), QMK_FAILURE_NOT_FOUND);
    int other = -1;
    std::thread([&] {
        other = failure();
        EXPECT_EQ(enable(g.gameDir(), "Gone.zip", 0), 1);
    }).join();
    EXPECT_EQ(other, QMK_FAILURE_NONE) << "another thread has no call yet";
    EXPECT_EQ(failure(), QMK_FAILURE_NOT_FOUND) << "untouched by the other thread's call";
    EXPECT_EQ(enable(g.gameDir(), "Gone.zip", 0), 1);
    EXPECT_EQ(failure(), QMK_FAILURE_NONE) << "the last call succeeded";
}

} // namespace
