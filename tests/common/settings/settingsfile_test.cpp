/*
 * Checks reading and writing single values of an ini file kept in GBK with CRLF line ends. The
 * fixture gives each test an empty folder; tests put raw bytes there or let SettingsFile create
 * the file, call read, write or remove, and compare values, raw bytes or the list of files. Raw
 * bytes matter because the rest of a hand-edited file has to survive a write. The last test reads
 * maker.ini through MakerConfig in a similar way.
 */
#include "common/settings/makerconfig.h"
#include "common/settings/settingsfile.h"
#include "common/text/gbk.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qmk;

namespace {
class SettingsFileTest : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;

    QString file(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

    void put(const QString& name, const QByteArray& bytes) const
    {
        // No text mode, so line ends reach the disk as given; WriteOnly also empties a file left
        // by an earlier put.
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray bytes(const QString& name) const
    {
        // A file that cannot be opened also reads as empty bytes, so a test that has to tell the
        // two apart asks exists or files.
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Hidden files are listed as well, so a temporary file left behind by a write would show up in
    // the comparisons.
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

// A hand-edited file: comments, junk, an LF-only line, odd spacing, a duplicate section.
const QByteArray HandEdited = Gbk::encode(QStringLiteral("; written by hand\r\n"
                                                         "junk without equals\r\n"
                                                         "[Config]\r\n"
                                                         "FirstRun=Flase\r\n"
                                                         "  Program = 2  \r\n"
                                                         "Minimized=False\n"
                                                         "Deletesource=true\r\n"
                                                         "Quoted=\"  spaced  \"\r\n"
                                                         "[ Route ]\r\n"
                                                         "GamePath=D:\\游戏\\英雄联盟\r\n"
                                                         "Empty=\r\n"
                                                         "\r\n"
                                                         "[config]\r\n"
                                                         "FirstRun=True\r\n"
                                                         "CloseTips=Flase"));

TEST_F(SettingsFileTest, ReadsAsTheProfileFunctionsDo)
{
    put(QStringLiteral("config.ini"), HandEdited);
    const SettingsFile settings = SettingsFile::inRunDir(m_dir.path());
    struct Case
    {
        const char* section;
        const char* key;
        QString defaultValue;
        QString expected;
    };
    // Two rows rest on the repeated section: FirstRun is Flase in the first [Config] and True in
    // the second, and the first wins; CloseTips stands only in the second and so gives its
    // default. A key that is present but empty gives empty text, not the default. Misspelled
    // values such as Flase come back as stored.
    const Case cases[] = {
        {"config", "firstrun", QStringLiteral("True"), QStringLiteral("Flase")}, // letter case ignored
        {"Config", "Program", QStringLiteral("False"), QStringLiteral("2")},     // spaces trimmed
        {"Config", "Minimized", QStringLiteral("Flase"),
         QStringLiteral("False")}, // LF-only line, hand-edited
        {"Config", "Deletesource", QStringLiteral("False"), QStringLiteral("true")},
        {"Config", "Quoted", {}, QStringLiteral("  spaced  ")}, // quotes dropped, inner text kept
        {"ROUTE", "GAMEPATH", QStringLiteral("False"), QStringLiteral("D:\\游戏\\英雄联盟")},
        {"Route", "Empty", QStringLiteral("N/A"), QString()},                    // present but empty
        {"Config", "CloseTips", QStringLiteral("True"), QStringLiteral("True")}, // only in the 2nd [config]
        {"Mt", "Map", QStringLiteral("未挂载"), QStringLiteral("未挂载")},       // missing section
        {"Config", "junk without equals", QStringLiteral("d"), QStringLiteral("d")},
        {"Config", "; written by hand", QStringLiteral("d"), QStringLiteral("d")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(settings.read(QString::fromLatin1(c.section), QString::fromLatin1(c.key), c.defaultValue),
                  c.expected);
    }
    EXPECT_TRUE(settings.exists());
}

TEST_F(SettingsFileTest, FirstWriteCreatesTheFileInGbkWithCrlf)
{
    const SettingsFile settings = SettingsFile::inRunDir(m_dir.path());
    // Nothing is on disk yet: making the object creates no file, and read answers with the
    // default.
    EXPECT_FALSE(settings.exists());
    EXPECT_EQ(settings.read(QStringLiteral("Route"), QStringLiteral("GamePath"), QStringLiteral("False")),
              QStringLiteral("False"));
    ASSERT_TRUE(
        settings.write(QStringLiteral("Route"), QStringLiteral("GamePath"), QStringLiteral("D:\\游戏")));
    ASSERT_TRUE(
        settings.write(QStringLiteral("Config"), QStringLiteral("FirstRun"), QStringLiteral("Flase")));
    // Written last but expected directly under GamePath: a new key joins the end of its section,
    // not the end of the file.
    ASSERT_TRUE(settings.write(QStringLiteral("Route"), QStringLiteral("BoxPath"), QStringLiteral("False")));
    EXPECT_EQ(files(), QStringList{QStringLiteral("config.ini")});
    EXPECT_EQ(
        bytes(QStringLiteral("config.ini")),
        QByteArray(
            "[Route]\r\nGamePath=D:\\\xD3\xCE\xCF\xB7\r\nBoxPath=False\r\n[Config]\r\nFirstRun=Flase\r\n"));
}

TEST_F(SettingsFileTest, WriteChangesOnlyItsOwnLine)
{
    put(QStringLiteral("config.ini"), HandEdited);
    const SettingsFile settings = SettingsFile::inRunDir(m_dir.path());
    // Replace (keeping the key's spelling and the LF-only line end), append to a section with a
    // blank line before the next one, append a section after a last line without line end.
    ASSERT_TRUE(
        settings.write(QStringLiteral("config"), QStringLiteral("MINIMIZED"), QStringLiteral("True")));
    ASSERT_TRUE(settings.write(QStringLiteral("Route"), QStringLiteral("BoxPath"), QStringLiteral("False")));
    ASSERT_TRUE(settings.write(QStringLiteral("Mt"), QStringLiteral("Map"), QStringLiteral("召唤师峡谷")));

    // Built from the original by the same three edits, so a change to any other byte, comments and
    // junk included, makes the comparison fail.
    QByteArray expected = HandEdited;
    expected.replace("Minimized=False\n", "Minimized=True\n");
    // The new key goes after the last filled line of [ Route ], leaving the blank line as the gap
    // before the next section.
    expected.replace("Empty=\r\n", "Empty=\r\nBoxPath=False\r\n");
    // The leading \r\n closes CloseTips=Flase, which has no line end; without it the header would
    // be glued to that value.
    expected += "\r\n[Mt]\r\n" + Gbk::encode(QStringLiteral("Map=召唤师峡谷")) + "\r\n";
    EXPECT_EQ(bytes(QStringLiteral("config.ini")), expected);
    EXPECT_EQ(settings.read(QStringLiteral("Mt"), QStringLiteral("Map"), {}), QStringLiteral("召唤师峡谷"));
}

TEST_F(SettingsFileTest, ByteOrderMarkIsSkippedOnReadAndNeverWritten)
{
    // An editor saved the file as UTF-8 with a mark: the first section must still be found.
    put(QStringLiteral("config.ini"), "\xEF\xBB\xBF[Config]\r\nFirstRun=Flase\r\n");
    const SettingsFile settings = SettingsFile::inRunDir(m_dir.path());
    // With the mark left in, the first line would not begin with [ and the section would go
    // unfound, giving True.
    EXPECT_EQ(settings.read(QStringLiteral("Config"), QStringLiteral("FirstRun"), QStringLiteral("True")),
              QStringLiteral("Flase"));
    ASSERT_TRUE(settings.write(QStringLiteral("Config"), QStringLiteral("Program"), QStringLiteral("2")));
    EXPECT_EQ(bytes(QStringLiteral("config.ini")), QByteArray("[Config]\r\nFirstRun=Flase\r\nProgram=2\r\n"));
}

TEST_F(SettingsFileTest, RemovingKeysKeepsTheSection)
{
    put(QStringLiteral("config.ini"), "[Mt]\r\nMap=A\r\nSou=B\r\n[Other]\r\nMap=C\r\n");
    const SettingsFile settings = SettingsFile::inRunDir(m_dir.path());
    // Section and key are matched ignoring case, and only inside that section: Map=C under [Other]
    // stays.
    ASSERT_TRUE(settings.remove(QStringLiteral("mt"), QStringLiteral("map")));
    EXPECT_EQ(bytes(QStringLiteral("config.ini")), QByteArray("[Mt]\r\nSou=B\r\n[Other]\r\nMap=C\r\n"));
    // An empty value is stored as empty text, not taken for a removal.
    ASSERT_TRUE(settings.write(QStringLiteral("Mt"), QStringLiteral("Sou"), QString()));
    EXPECT_EQ(bytes(QStringLiteral("config.ini")), QByteArray("[Mt]\r\nSou=\r\n[Other]\r\nMap=C\r\n"));
    // The default would come back if the key were gone; empty text shows that it is still there.
    EXPECT_EQ(settings.read(QStringLiteral("Mt"), QStringLiteral("Sou"), QStringLiteral("未挂载")),
              QString());
    // Removing from a file that does not exist creates nothing.
    const SettingsFile none(file(QStringLiteral("none.ini")));
    // Counts as success, since the key is absent afterwards either way.
    EXPECT_TRUE(none.remove(QStringLiteral("Mt"), QStringLiteral("Map")));
    EXPECT_FALSE(none.exists());
}

TEST_F(SettingsFileTest, BothLetterCasesOfTheFileNameAreOneFile)
{
    // Three rounds: no file at first, then one under each of two spellings. On a file system that
    // tells letter case apart, a lookup by exact name would end up with two files, which the list
    // at the end of each round would show.
    for (const QString& existing : {QString(), QStringLiteral("Config.ini"), QStringLiteral("CONFIG.INI")}) {
        SCOPED_TRACE(existing.toStdString());
        for (const QString& f : files())
            QFile::remove(file(f));
        if (!existing.isEmpty())
            put(existing, "[Route]\r\nGamePath=old\r\n");
        // Objects made before the file exists must still agree once one of them creates it.
        const SettingsFile lower = SettingsFile::inRunDir(m_dir.path());
        const SettingsFile upper(file(QStringLiteral("Config.ini")));
        ASSERT_TRUE(lower.write(QStringLiteral("Route"), QStringLiteral("GamePath"), QStringLiteral("x")));
        EXPECT_EQ(upper.read(QStringLiteral("Route"), QStringLiteral("GamePath"), {}), QStringLiteral("x"));
        ASSERT_TRUE(upper.write(QStringLiteral("Mt"), QStringLiteral("Map"), QStringLiteral("m")));
        EXPECT_EQ(lower.read(QStringLiteral("Mt"), QStringLiteral("Map"), {}), QStringLiteral("m"));
        // With no file there, the first write, through lower, settles the name as config.ini;
        // otherwise the spelling on disk is kept.
        const QString expectedName = existing.isEmpty() ? QStringLiteral("config.ini") : existing;
        EXPECT_EQ(files(), QStringList{expectedName});
        EXPECT_EQ(QFileInfo(lower.path()).fileName(), expectedName);
    }
}

TEST_F(SettingsFileTest, ReadGivesAtMost10239BytesWithoutSplittingACharacter)
{
    // A Chinese character such as 中 takes two bytes in GBK: 10,237 + 2 = 10,239 just fits. In the
    // next value the limit falls after 10,238 + 1 bytes, in the middle of 中, so that character is
    // dropped whole and 10,238 letters remain.
    const QString fits = QString(10237, QLatin1Char('a')) + QStringLiteral("中");   // 10,239 bytes
    const QString over = QString(10238, QLatin1Char('a')) + QStringLiteral("中文"); // 10,242 bytes
    const SettingsFile settings = SettingsFile::inRunDir(m_dir.path());
    ASSERT_TRUE(settings.write(QStringLiteral("A"), QStringLiteral("Fits"), fits));
    ASSERT_TRUE(settings.write(QStringLiteral("A"), QStringLiteral("Over"), over));
    EXPECT_EQ(settings.read(QStringLiteral("A"), QStringLiteral("Fits"), {}), fits);
    EXPECT_EQ(settings.read(QStringLiteral("A"), QStringLiteral("Over"), {}),
              QString(10238, QLatin1Char('a')));
}

TEST_F(SettingsFileTest, BadFilesReadAsDefaultsAndKeepTheirBytes)
{
    QByteArray junk(64 * 1024, '\0');
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(42);
    for (char& b : junk)
        b = char(random.bounded(256));
    junk.replace('=', 'x'); // no accidental key lines
    const QByteArray megaLine = QByteArray(1024 * 1024, 'Z') + "\r\n";
    struct Case
    {
        const char* name;
        QByteArray content;
    };
    // In the four rows after the junk a GamePath line does exist, but under no valid [Route]
    // header, so read has to give the default.
    const Case cases[] = {
        {"binary junk", junk},
        {"1 MB line", megaLine + "GamePath=outside\r\n"},
        {"unopened bracket", "Route]\r\nGamePath=x\r\n"},
        {"unclosed bracket", "[Route\r\nGamePath=x\r\n"},
        {"empty header", "[]\r\nGamePath=x\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(QStringLiteral("config.ini"), c.content);
        const SettingsFile settings = SettingsFile::inRunDir(m_dir.path());
        EXPECT_EQ(settings.read(QStringLiteral("Route"), QStringLiteral("GamePath"), QStringLiteral("False")),
                  QStringLiteral("False"));
        ASSERT_TRUE(
            settings.write(QStringLiteral("Config"), QStringLiteral("FirstRun"), QStringLiteral("Flase")));
        // The new section has to land behind the old content, which stays byte for byte, however
        // broken it is.
        EXPECT_TRUE(bytes(QStringLiteral("config.ini")).startsWith(c.content));
        EXPECT_EQ(settings.read(QStringLiteral("Config"), QStringLiteral("FirstRun"), {}),
                  QStringLiteral("Flase"));
    }
}

TEST_F(SettingsFileTest, ValuesThatWouldBreakTheFileAreRefused)
{
    const SettingsFile settings = SettingsFile::inRunDir(m_dir.path());
    ASSERT_TRUE(settings.write(QStringLiteral("Route"), QStringLiteral("GamePath"), QStringLiteral("ok")));
    const QByteArray before = bytes(QStringLiteral("config.ini"));
    // Stored as is, this value would end its line and start a section [Mt] of its own.
    EXPECT_FALSE(
        settings.write(QStringLiteral("Route"), QStringLiteral("GamePath"), QStringLiteral("a\r\n[Mt]")));
    // A line Game=Path=a would read as key Game with the value Path=a.
    EXPECT_FALSE(settings.write(QStringLiteral("Route"), QStringLiteral("Game=Path"), QStringLiteral("a")));
    EXPECT_EQ(bytes(QStringLiteral("config.ini")), before);
}

TEST_F(SettingsFileTest, MakerConfigReadsMakerIni)
{
    put(QStringLiteral("maker.ini"), "; maker settings\r\n[Maker]\r\nBaseUrl = http://127.0.0.1:8080/ \r\n");
    const MakerConfig maker(m_dir.path());
    // The spaces around the value and the slash at its end are both taken off, so a document path
    // that starts with a slash joins on with just one.
    EXPECT_EQ(maker.makerBaseUrl(), QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(maker.makerDocument(QStringLiteral("/vistrel.txt")),
              QUrl(QStringLiteral("http://127.0.0.1:8080/vistrel.txt")));
    EXPECT_EQ(maker.read(textSetting(QStringLiteral("maker"), QStringLiteral("Missing"))), QString());
    EXPECT_EQ(
        maker.read(textSetting(QStringLiteral("Maker"), QStringLiteral("Missing"), QStringLiteral("d"))),
        QStringLiteral("d"));
}
} // namespace
