// Every export under every file fault: the Nth write, rename, delete or copy fails as a full disk,
// a denied access or a file the game holds open would. Whatever fails, the list is byte for byte
// as before or changed exactly by the archives answered 1, every archive is where its answer
// says, no temporary file is left in Game, and the reason is the fault's.

#include "tests/engine/enginefixture.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace {

using qmk::engine::FaultSeam::Operation;

enum class Export {
    Mount,
    MountMany,
    Uninstall,
    UninstallMany,
    Enable,
    EnableMany,
};

struct Item
{
    QByteArray name; // mounts: the source archive's file name
    bool on;         // for the enable exports
};

struct Scenario
{
    const char* what;
    Export call;
    QList<Item> items;
};

// The game folder every scenario starts from: X and Y mounted and listed, D mounted and not
// listed, A and B waiting in the source folder.
void prepare(const GameFolder& g)
{
    g.archive(QStringLiteral("A.zip"), heroArchive("Ahri"));
    g.archive(QStringLiteral("B.zip"), heroArchive("Garen"));
    for (const char* name : {"X.zip", "Y.zip", "D.zip"})
        writeAll(g.game(QString::fromLatin1(name)), QByteArray("archive ") + name);
    writeAll(g.list(), stockList + "X.zip\r\nY.zip\r\n");
}

class FaultRun : public FaultEngineTest
{
protected:
    // Calls the scenario's export; returns the result per item and fills `reasons`.
    static std::vector<int> run(const GameFolder& g, const Scenario& s, std::vector<int>& reasons)
    {
        const QByteArray game = native(g.gameDir());
        std::vector<QByteArray> texts;
        std::vector<int> on;
        for (const Item& item : s.items) {
            const bool mount = s.call == Export::Mount || s.call == Export::MountMany;
            texts.push_back(mount ? native(g.src(QString::fromLatin1(item.name))) : item.name);
            on.push_back(item.on ? 1 : 0);
        }
        std::vector<const char*> pointers;
        for (const QByteArray& text : texts)
            pointers.push_back(text.constData());
        const int count = int(pointers.size());
        std::vector<int> results(pointers.size(), -1);
        switch (s.call) {
        case Export::Mount:
            results[0] = s_mount(game.constData(), pointers[0]);
            break;
        case Export::MountMany:
            s_mountMany(game.constData(), pointers.data(), count, results.data(), nullptr);
            break;
        case Export::Uninstall:
            results[0] = s_uninstall(game.constData(), pointers[0]);
            break;
        case Export::UninstallMany:
            s_uninstallMany(game.constData(), pointers.data(), count, results.data());
            break;
        case Export::Enable:
            results[0] = s_enable(game.constData(), pointers[0], on[0]);
            break;
        case Export::EnableMany:
            s_enableMany(game.constData(), pointers.data(), on.data(), count, results.data());
            break;
        }
        reasons.clear();
        for (int i = 0; i < count; ++i)
            reasons.push_back(failure(i));
        return results;
    }

    // The list the items answered 1 must have made of `before`, and every archive where its
    // answer says.
    static void expectConsistent(const GameFolder& g, const Scenario& s, const QByteArray& before,
                                 const std::vector<int>& results)
    {
        QList<QByteArray> lines = before.split('\n');
        lines.removeLast(); // after the last line end
        for (QByteArray& line : lines)
            line.chop(1);
        for (size_t i = 0; i < results.size(); ++i) {
            const Item& item = s.items[qsizetype(i)];
            const bool adds = s.call == Export::Mount || s.call == Export::MountMany ||
                              ((s.call == Export::Enable || s.call == Export::EnableMany) && item.on);
            const QFileInfo archive(g.game(QString::fromLatin1(item.name)));
            if (s.call == Export::Mount || s.call == Export::MountMany)
                EXPECT_EQ(archive.exists(), results[i] == 1) << item.name.toStdString();
            else if (s.call == Export::Uninstall || s.call == Export::UninstallMany)
                EXPECT_EQ(archive.exists(), results[i] == 0) << item.name.toStdString();
            else
                EXPECT_TRUE(archive.exists()) << item.name.toStdString();
            if (results[i] != 1)
                continue;
            if (adds && !lines.contains(item.name))
                lines << item.name;
            else if (!adds)
                lines.removeAll(item.name);
        }
        QByteArray expected;
        for (const QByteArray& line : lines)
            expected += line + "\r\n";
        EXPECT_EQ(readAll(g.list()), expected);
        const QStringList inGame =
            QDir(g.gameDir() + QStringLiteral("/Game")).entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : inGame)
            EXPECT_FALSE(name.endsWith(QStringLiteral(".tmp"))) << "left behind: " << name.toStdString();
    }
};

TEST_F(FaultRun, EveryExportUnderEveryFaultChangesTheListConsistentlyAndSaysWhy)
{
    // clang-format off
    const Scenario scenarios[] = {
        {"StartupMount", Export::Mount, {{"A.zip", true}}},
        {"StartupMounts", Export::MountMany, {{"A.zip", true}, {"B.zip", true}}},
        {"UninstallSkin", Export::Uninstall, {{"X.zip", false}}},
        {"UninstallSkins", Export::UninstallMany, {{"X.zip", false}, {"Y.zip", false}, {"D.zip", false}}},
        {"EnableOperation off", Export::Enable, {{"X.zip", false}}},
        {"EnableOperation on", Export::Enable, {{"D.zip", true}}},
        {"EnableOperations", Export::EnableMany, {{"X.zip", false}, {"D.zip", true}, {"Y.zip", true}}},
    };
    const struct { Operation operation; const char* what; } operations[] = {
        {Operation::Write, "write"}, {Operation::Rename, "rename"},
        {Operation::Remove, "delete"}, {Operation::Copy, "copy"},
    };
    const struct { int fault; int reason; } faults[] = {
        {1, QMK_FAILURE_NO_SPACE}, {2, QMK_FAILURE_ACCESS_DENIED}, {3, QMK_FAILURE_IN_USE},
    };
    // clang-format on
    int struck = 0;
    for (const Scenario& s : scenarios) {
        for (const auto& op : operations) {
            for (const auto& f : faults) {
                // The 1st, 2nd, ... call of the operation fails, until the export makes no more.
                for (int nth = 1; nth <= 8; ++nth) {
                    SCOPED_TRACE(testing::Message()
                                 << s.what << ", " << op.what << " #" << nth << ", fault " << f.fault);
                    GameFolder g;
                    prepare(g);
                    const QByteArray before = readAll(g.list());
                    arm(op.operation, nth, f.fault);
                    std::vector<int> reasons;
                    const std::vector<int> results = run(g, s, reasons);
                    const bool struckNow = fired();
                    s_arm(0, 0, 0);
                    expectConsistent(g, s, before, results);
                    bool anyFailed = false;
                    for (size_t i = 0; i < results.size(); ++i) {
                        EXPECT_EQ(reasons[i], results[i] == 1 ? QMK_FAILURE_NONE : f.reason) << i;
                        anyFailed = anyFailed || results[i] != 1;
                    }
                    EXPECT_EQ(anyFailed, struckNow) << "a fault is answered as a failure, and only a fault";
                    if (!struckNow)
                        break;
                    ++struck;
                }
            }
        }
    }
    EXPECT_GT(struck, 40) << "the seam reaches the exports' file operations";
}

TEST_F(FaultRun, AnArchiveTheGameHoldsOpenKeepsItsLineByteForByte)
{
    GameFolder g;
    prepare(g);
    // Odd bytes around the lines: an unterminated last line and a blank line stay as they were.
    const QByteArray before = stockList + "X.zip\r\n\r\nY.zip\nZ.zip";
    writeAll(g.list(), before);
    arm(Operation::Remove, 1, 3);
    EXPECT_EQ(uninstall(g.gameDir(), "X.zip"), 0);
    EXPECT_EQ(failure(), QMK_FAILURE_IN_USE);
    EXPECT_EQ(readAll(g.list()), before);
    EXPECT_TRUE(QFileInfo::exists(g.game(QStringLiteral("X.zip"))));

    // Of two, the one held keeps its line; the other is gone with its line.
    arm(Operation::Remove, 2, 3);
    const char* names[] = {"X.zip", "Y.zip"};
    int results[2] = {};
    EXPECT_EQ(s_uninstallMany(native(g.gameDir()).constData(), names, 2, results), 1);
    EXPECT_EQ(results[0], 1);
    EXPECT_EQ(results[1], 0);
    EXPECT_EQ(failure(1), QMK_FAILURE_IN_USE);
    EXPECT_EQ(readAll(g.list()), stockList + "\r\nY.zip\nZ.zip");
}

TEST_F(FaultRun, ManySwitchesAreOneRewriteOfTheList)
{
    GameFolder g;
    QList<QByteArray> names;
    QByteArray listed = stockList;
    for (int i = 0; i < 200; ++i) {
        names << QByteArray("S") + QByteArray::number(i) + ".zip";
        writeAll(g.game(QString::fromLatin1(names.last())), "zip");
        if (i % 2 == 0)
            listed += names.last() + "\r\n";
    }
    writeAll(g.list(), listed);
    std::vector<const char*> pointers;
    std::vector<int> on;
    QByteArray expected = stockList;
    for (int i = 0; i < names.size(); ++i) {
        pointers.push_back(names[i].constData());
        on.push_back(i % 2); // the listed ones off, the others on
        if (i % 2)
            expected += names[i] + "\r\n";
    }
    std::vector<int> results(pointers.size(), -1);
    // A second replacement of the list would fail.
    arm(Operation::Rename, 2, 1);
    EXPECT_EQ(s_enableMany(native(g.gameDir()).constData(), pointers.data(), on.data(), int(on.size()),
                           results.data()),
              200);
    EXPECT_FALSE(fired());
    EXPECT_EQ(readAll(g.list()), expected);
}

} // namespace
