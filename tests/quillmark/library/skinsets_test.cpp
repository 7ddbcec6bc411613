// Skin sets over the real engine and store: a switch is one undoable change, a shared set comes
// back by hash (mounting what a folder holds, naming what is missing), bad files and codes are
// refused with a reason.
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/sets/archivehashes.h"
#include "quillmark/library/sets/setimport.h"
#include "quillmark/library/sets/setswitch.h"
#include "quillmark/library/sets/settexts.h"
#include "quillmark/library/sets/skinsetcapture.h"
#include "quillmark/library/sets/skinsetformat.h"
#include "quillmark/library/sets/skinsettable.h"
#include "tests/quillmark/library/libraryfixture.h"

#include <QCryptographicHash>

using namespace quillmark;

namespace {
// The tests mount small archives through the app's store, capture the rows as a SkinSet and send
// that set through a switch, the set table, a folder search and both exchange forms. The digest
// ties a set's entry to an archive even when the file names differ, so the fixture gives its
// archives distinct bytes. Where history is checked, the batches are counted after the setup, so
// that its own changes stay out of the sum. The refusal and chat-length tests need no store and
// call SkinSetFormat alone.
class SkinSetsTest : public LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        makeApp();
    }

    // An archive whose bytes are its own, so that its SHA-256 is too.
    QString ownSkin(const QString& name, const QString& hero)
    {
        const QString path = QDir(sources).filePath(name);
        // The name goes in as content, so two skins of one hero still hash differently. ASSERT_
        // cannot be used in a function that returns a value; a failed write is recorded and the
        // path returned all the same.
        EXPECT_TRUE(writeSkinZip(path, {hero}, name.toUtf8()));
        return path;
    }
    void mountAll(const QStringList& paths)
    {
        MountedSkins::PendingMounts mounts;
        ASSERT_EQ(app->store().mountAll(paths, mounts), paths.size()) << app->store().error().toStdString();
        // Closes the action of the mounts, so that it does not stay open under the changes a test
        // makes next.
        app->store().endAction();
    }
    // Hashes and entries are taken from the same rows. Disabled skins stay out: with four mounted
    // and two off, the set has two entries.
    SkinSet capture(const QString& name)
    {
        const QList<MountRecord>& rows = app->store().rows();
        return SkinSetCapture::build(name, rows,
                                     ArchiveHashes(runDir).hash(SkinSetCapture::archivesToHash(rows)));
    }
    // One "file status" string for each row: a check can look at the end of it, and a failure
    // message still names the file.
    QStringList statuses() const
    {
        QStringList out;
        for (const MountRecord& r : app->store().rows())
            out << r.fileName + QLatin1Char(' ') + r.status;
        return out;
    }
};

TEST_F(SkinSetsTest, SwitchIsOneUndoableChangeThatNamesWhatIsNotMounted)
{
    mountAll({ownSkin(QStringLiteral("a.zip"), QStringLiteral("Ahri")),
              ownSkin(QStringLiteral("b.zip"), QStringLiteral("Ahri")),
              ownSkin(QStringLiteral("c.zip"), QStringLiteral("Annie")),
              ownSkin(QStringLiteral("d.zip"), QStringLiteral("Zed"))});
    ASSERT_TRUE(app->store().setEnabled(1, false));
    ASSERT_TRUE(app->store().setEnabled(3, false));
    SkinSet ranked = capture(QStringLiteral("排位"));
    // Rows 1 and 3 are off, so the set holds a.zip and c.zip; its entry 1 is therefore row 2 of
    // the store.
    ASSERT_EQ(ranked.skins.size(), 2);
    EXPECT_EQ(ranked.skins[1].heroName, app->store().at(2).heroName);
    EXPECT_EQ(ranked.skins[0].sha256, ArchiveHashes::sha256Of(app->store().at(0).path));
    // An entry with a digest of full length that matches no mounted archive: the switch has to
    // report it and still do the rest.
    ranked.skins << SkinSetEntry{QStringLiteral("gone.zip"), QStringLiteral("Lux"), 10, QByteArray(32, 'x')};
    // Everything on, then back to the set.
    ASSERT_TRUE(app->store().setEnabled(1, true));
    ASSERT_TRUE(app->store().setEnabled(3, true));
    const int batchesBefore = int(app->store().journal().batches().size());

    const SetSwitch::Result r = SetSwitch(app->store(), ranked).run();
    // All four are on and the set wants a.zip and c.zip, so b.zip and d.zip go off and nothing
    // needs turning on.
    EXPECT_EQ(r.disabled, (QStringList{QStringLiteral("b.zip"), QStringLiteral("d.zip")}));
    EXPECT_TRUE(r.enabled.isEmpty());
    EXPECT_TRUE(r.refused.isEmpty());
    ASSERT_EQ(r.missing.size(), 1);
    EXPECT_EQ(r.missing[0].fileName, QStringLiteral("gone.zip"));
    EXPECT_FALSE(listLines().contains(QStringLiteral("b.zip")));
    EXPECT_FALSE(listLines().contains(QStringLiteral("d.zip")));
    EXPECT_TRUE(listLines().contains(QStringLiteral("a.zip")));
    const QList<ChangeJournal::Batch> batches = app->store().journal().batches();
    ASSERT_EQ(batches.size(), batchesBefore + 1) << "one change in the history";
    // The newest batch comes first. It holds two intents, one for each skin turned off; the
    // missing one adds none.
    EXPECT_EQ(batches[0].action, SetTexts::ActionSwitch);
    EXPECT_EQ(batches[0].intents.size(), 2);
    expectInStep();

    // A set that already matches changes nothing and leaves no history.
    EXPECT_EQ(SetSwitch(app->store(), ranked).run().action, 0);
    EXPECT_EQ(app->store().journal().batches().size(), batchesBefore + 1);

    // Undo leads back to the state just before the switch, with all four on, not to the state in
    // which the set was captured.
    ASSERT_TRUE(app->store().undo(r.action)) << app->store().error().toStdString();
    for (const QString& s : statuses())
        EXPECT_TRUE(s.endsWith(MountRecord::StatusEnabled)) << s.toStdString();
    EXPECT_TRUE(listLines().contains(QStringLiteral("b.zip")));
    EXPECT_TRUE(listLines().contains(QStringLiteral("d.zip")));
    expectInStep();
}

TEST_F(SkinSetsTest, TableKeepsSetsBesideTheRecordsAndRenamesWithoutClobbering)
{
    mountAll({ownSkin(QStringLiteral("a.zip"), QStringLiteral("Ahri"))});
    SkinSetTable table(runDir);
    ASSERT_TRUE(table.open()) << table.error().toStdString();
    const SkinSet one = capture(QStringLiteral("一"));
    ASSERT_TRUE(table.save(one));
    // An empty set, unlike the first with its one skin, so the size checked after the refused
    // rename shows which of the two is stored under this name.
    ASSERT_TRUE(table.save(SkinSet{QStringLiteral("二"), {}}));
    // load() gives an optional, and an empty one never equals a set, so this checks both that the
    // set is there and that its content is unchanged.
    EXPECT_EQ(table.load(QStringLiteral("一")), one);
    EXPECT_EQ(table.load(QStringLiteral("二"))->skins.size(), 0);
    EXPECT_FALSE(table.rename(QStringLiteral("一"), QStringLiteral("二")));
    EXPECT_EQ(table.load(QStringLiteral("二"))->skins.size(), 0) << "a taken name is never overwritten";
    ASSERT_TRUE(table.rename(QStringLiteral("一"), QStringLiteral("三")));
    EXPECT_EQ(table.names().size(), 2);
    EXPECT_TRUE(table.names().contains(QStringLiteral("三")));
    EXPECT_FALSE(table.load(QStringLiteral("一")));
    EXPECT_TRUE(table.remove(QStringLiteral("三")));
    // The first call took the set away, so the second finds nothing to remove and says so.
    EXPECT_FALSE(table.remove(QStringLiteral("三")));
    EXPECT_EQ(table.names(), QStringList{QStringLiteral("二")});
    // The store still opens its file and finds its records.
    app->store().load();
    EXPECT_EQ(app->store().count(), 1);
    expectInStep();
}

// The parameter picks the exchange form: false for the JSON file, true for the code.
// WithParamInterface adds it without a second ::testing::Test base, which the fixture already
// brings.
class SkinSetRoundTrip : public SkinSetsTest, public ::testing::WithParamInterface<bool>
{
};

// A friend's set comes back: one skin mounted already (by another name), one in the folder the
// user picks, one nowhere, which is named by file and hero.
TEST_P(SkinSetRoundTrip, ImportFindsByHashMountsAsOneChangeAndNamesTheMissing)
{
    const bool asCode = GetParam();
    const QString friendFolder = m_tmp.filePath(QStringLiteral("friend"));
    QDir().mkpath(friendFolder);
    SkinSet shared{QStringLiteral("大乱斗"), {}};
    // File name and hero are the friend's, while size and digest are read from the real file at
    // `path`. That lets an entry differ in name from the archive it matches, but the file must
    // still exist when this is called.
    const auto entry = [&](const QString& file, const QString& hero, const QString& path) {
        shared.skins << SkinSetEntry{file, hero, QFileInfo(path).size(), ArchiveHashes::sha256Of(path)};
    };
    // Mounted here under another name.
    const QString mine = ownSkin(QStringLiteral("mine.zip"), QStringLiteral("Ahri"));
    entry(QStringLiteral("their-ahri.zip"), QStringLiteral("阿狸"), mine);
    // In the folder, under a sub-folder.
    QDir().mkpath(friendFolder + QStringLiteral("/sub"));
    const QString loose = friendFolder + QStringLiteral("/sub/annie.zip");
    ASSERT_TRUE(writeSkinZip(loose, {QStringLiteral("Annie")}, "annie"));
    entry(QStringLiteral("annie.zip"), QStringLiteral("安妮"), loose);
    // Nowhere.
    const QString gone = ownSkin(QStringLiteral("zed.zip"), QStringLiteral("Zed"));
    entry(QStringLiteral("zed.zip"), QStringLiteral("劫"), gone);
    // Removed only after it was hashed: the entry keeps a real digest that neither the store nor
    // the folder can supply.
    QFile::remove(gone);
    mountAll({mine});

    QString error;
    const std::optional<SkinSet> read = asCode
                                            ? SkinSetFormat::fromCode(SkinSetFormat::toCode(shared), &error)
                                            : SkinSetFormat::fromJson(SkinSetFormat::toJson(shared), &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(read->name, shared.name);
    // A code carries shortened digests, so only the file form can give back an equal set.
    if (!asCode)
        EXPECT_EQ(*read, shared);

    SkinSetTable table(runDir);
    ASSERT_TRUE(table.open());
    ASSERT_TRUE(table.save(SkinSet{shared.name, {}})) << "a set of that name exists already";
    const int batchesBefore = int(app->store().journal().batches().size());
    // Two steps: locate() looks for the digests among the mounted rows and in the friend's folder,
    // then apply() mounts what was found, saves the set in the table and reports on every skin.
    const SetImport::Located found =
        SetImport::locate(*read, app->store().rows(), friendFolder, ArchiveHashes(runDir));
    const SetImport::Result r = SetImport::apply(app->store(), table, *read, found);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    // Reported by its local name, although the shared set calls it their-ahri.zip.
    EXPECT_EQ(r.alreadyMounted, QStringList{QStringLiteral("mine.zip")});
    EXPECT_EQ(r.mounted, QStringList{QStringLiteral("annie.zip")});
    ASSERT_EQ(r.missing.size(), 1);
    EXPECT_EQ(r.missing[0].fileName, QStringLiteral("zed.zip"));
    EXPECT_EQ(r.missing[0].heroName, QStringLiteral("劫"));
    // The empty set saved above holds the plain name, so the import is stored under a numbered
    // one.
    EXPECT_EQ(r.savedAs, QStringLiteral("大乱斗 (2)"));
    EXPECT_TRUE(inGame(QStringLiteral("annie.zip")));
    const QList<ChangeJournal::Batch> batches = app->store().journal().batches();
    ASSERT_EQ(batches.size(), batchesBefore + 1) << "the mounts are one change";
    EXPECT_EQ(batches[0].action, SetTexts::ActionImport);
    expectInStep();

    // The saved set names the local files, so a switch to it needs nothing more.
    const std::optional<SkinSet> saved = table.load(r.savedAs);
    ASSERT_TRUE(saved);
    // The entries keep the order of the shared set. The two that were found take their local
    // names; the missing one keeps the name it came with.
    EXPECT_EQ(saved->skins[0].fileName, QStringLiteral("mine.zip"));
    EXPECT_EQ(saved->skins[1].fileName, QStringLiteral("annie.zip"));
    EXPECT_EQ(saved->skins[2].fileName, QStringLiteral("zed.zip"));
    const SetSwitch::Result s = SetSwitch(app->store(), *saved).run();
    ASSERT_EQ(s.missing.size(), 1);
    EXPECT_EQ(s.missing[0].heroName, QStringLiteral("劫"));
    // Re-exported, it reads again (a code's digest prefix included).
    EXPECT_TRUE(SkinSetFormat::fromJson(SkinSetFormat::toJson(*saved), &error)) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(FileAndCode, SkinSetRoundTrip, ::testing::Values(false, true));

// `what` is printed when a row fails, and `code` chooses the parser: true for fromCode, false for
// fromJson.
struct BadInput
{
    const char* what;
    QByteArray bytes;
    bool code;
};

class BadSetInput : public ::testing::TestWithParam<BadInput>
{
};

TEST_P(BadSetInput, IsRefusedWithAReason)
{
    const BadInput& bad = GetParam();
    // Starts empty, so any text found in it afterwards was put there by the parser.
    QString error;
    const std::optional<SkinSet> set = bad.code
                                           ? SkinSetFormat::fromCode(QString::fromUtf8(bad.bytes), &error)
                                           : SkinSetFormat::fromJson(bad.bytes, &error);
    EXPECT_FALSE(set) << bad.what;
    EXPECT_FALSE(error.isEmpty()) << bad.what;
}

// 64 hex signs make the 32 bytes of a SHA-256, so a row using this is not refused for its digest.
const QByteArray Sha(64, 'a');
// Wraps one skin in an otherwise valid set, so that a refusal is due to the skin itself.
QByteArray skinJson(const QByteArray& skin)
{
    return R"({"format":"qmset","version":1,"name":"x","skins":[)" + skin + "]}";
}
// A well-formed code with one skin, from which the rows below make their spoiled ones.
QString goodCode()
{
    return SkinSetFormat::toCode(
        SkinSet{QStringLiteral("好"),
                {SkinSetEntry{QStringLiteral("a.zip"), QStringLiteral("阿狸"), 5, QByteArray(32, 'q')}}});
}
// Swaps one sign for another that base64url also allows, so the text still looks like a code and
// the change must be noticed from its content. `at` must lie within the code; the prefix takes
// places 0 to 6, so 12 is the sixth sign after it.
QByteArray flipped(int at)
{
    QByteArray code = goodCode().toLatin1();
    code[at] = code[at] == 'A' ? 'B' : 'A';
    return code;
}

// The rows stay close to valid input where they can: the later version differs from an accepted
// file in its number alone, a name of two blanks counts as none, and the oversized input is one
// byte over the limit.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSetInput,
    ::testing::Values(
        BadInput{"empty", "", false}, BadInput{"not JSON", "{\"format\":", false},
        BadInput{"an array", "[]", false},
        BadInput{"another format", R"({"format":"zip","version":1})", false},
        BadInput{"a later version", R"({"format":"qmset","version":2,"name":"x","skins":[]})", false},
        BadInput{"no name", R"({"format":"qmset","version":1,"name":"  ","skins":[]})", false},
        BadInput{"skins not a list", R"({"format":"qmset","version":1,"name":"x","skins":{}})", false},
        BadInput{"a folder in the file name",
                 skinJson(R"({"file":"../x.zip","hero":"h","size":1,"sha256":")" + Sha + "\"}"), false},
        BadInput{"a short digest", skinJson(R"({"file":"x.zip","hero":"h","size":1,"sha256":"abc"})"), false},
        BadInput{"a digest not hex",
                 skinJson(R"({"file":"x.zip","hero":"h","size":1,"sha256":")" + QByteArray(64, 'z') + "\"}"),
                 false},
        BadInput{"a negative size", skinJson(R"({"file":"x.zip","hero":"h","size":-1})"), false},
        BadInput{"a size as text", skinJson(R"({"file":"x.zip","hero":"h","size":"1"})"), false},
        BadInput{"no hero", skinJson(R"({"file":"x.zip"})"), false},
        BadInput{"a skin not an object", skinJson("3"), false},
        BadInput{"too big", QByteArray(SkinSetFormat::MaxFileBytes + 1, ' '), false},
        BadInput{"no prefix", "ABCDEF", true}, BadInput{"only the prefix", "QMSET1-", true},
        BadInput{"cut short", goodCode().left(goodCode().size() - 5).toLatin1(), true},
        BadInput{"one sign changed", flipped(12), true},
        BadInput{"not base64url", "QMSET1-@@@@@@@@@@@@", true}));

TEST(SkinSetCode, FitsAChatMessageAndSurvivesLineBreaks)
{
    SkinSet set{QStringLiteral("排位常用"), {}};
    for (int n = 0; n < 20; ++n)
        set.skins << SkinSetEntry{
            QStringLiteral("英雄皮肤_%1.zip").arg(n), QStringLiteral("英雄%1").arg(n), 1000000 + n,
            QCryptographicHash::hash(QByteArray::number(n), QCryptographicHash::Sha256)};
    const QString code = SkinSetFormat::toCode(set);
    // Counts QString characters, not bytes.
    EXPECT_LT(code.size(), 2000) << "twenty skins fit one chat message";
    QString pasted = code;
    // Place 40 is well past the prefix, so the break and the blanks land inside the encoded part,
    // as when a chat wraps a long line.
    pasted.insert(40, QStringLiteral("\r\n  "));
    QString error;
    const std::optional<SkinSet> read = SkinSetFormat::fromCode(pasted, &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(read->skins.size(), 20);
    // The code keeps only the first CodeHashBytes of each digest, so the original is cut to that
    // length before comparing. An entry from the middle also shows that the order was kept.
    EXPECT_EQ(read->skins[7].sha256, set.skins[7].sha256.left(SkinSetFormat::CodeHashBytes));
    EXPECT_EQ(read->skins[7].fileName, set.skins[7].fileName);
}
} // namespace
