/*
 * Checks how the interface language is chosen and put in place, and that the translation catalogs
 * are complete. The choice goes from the value stored in config.ini to the system's language list
 * and last to Chinese. An AppTranslation object then installs translations for its own lifetime,
 * which the tests observe by asking Qt for texts during and after it. The last test parses the .ts
 * sources with readCatalog and compares each translation with its source text.
 */
#include "common/settings/settingsfile.h"
#include "common/ui/apptranslation.h"
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace qmk;

namespace {

struct ChoiceCase
{
    const char* stored;
    QStringList uiLanguages;
    QString expected;
};

// Matching goes by the language part of a tag, so zh-Hans-CN and the POSIX form en_GB.UTF-8 both
// count. With de-DE, zh-Hans-CN, en, the German entry is skipped and Chinese wins although English
// follows. An unknown stored value such as klingon is passed over like an empty one.
TEST(AppTranslation, ChoosesTheStoredLanguageElseTheFirstSystemLanguageItSpeaksElseChinese)
{
    const QString zh = AppTranslation::Chinese;
    const QString en = AppTranslation::English;
    const ChoiceCase cases[] = {
        {"en", {"zh-CN"}, en},
        {"zh_CN", {"en-US"}, zh},
        {"", {"en-US", "zh-CN"}, en},
        {"", {"de-DE", "zh-Hans-CN", "en"}, zh},
        {"", {"de_DE.UTF-8", "en_GB.UTF-8"}, en},
        {"", {"de-DE", "fr"}, zh},
        {"", {"C"}, zh},
        {"", {}, zh},
        {"klingon", {"en-US"}, en},
        {"EN", {"zh-CN"}, zh}, // stored values are exact
    };
    for (const ChoiceCase& c : cases)
        EXPECT_EQ(AppTranslation::choose(QString::fromLatin1(c.stored), c.uiLanguages), c.expected)
            << c.stored << " / " << c.uiLanguages.join(',').toStdString();
}

TEST(AppTranslation, ReadsTheStoredChoiceFromConfigIni)
{
    QTemporaryDir run;
    EXPECT_EQ(AppTranslation::storedLanguage(run.path()), QString());
    const SettingsFile config = SettingsFile::inRunDir(run.path());
    for (const QString& value : {AppTranslation::English, AppTranslation::Chinese}) {
        config.write(QStringLiteral("Config"), QStringLiteral("Language"), value);
        EXPECT_EQ(AppTranslation::storedLanguage(run.path()), value);
        // A stored choice decides alone, so this holds whatever languages the machine running the
        // test prefers.
        EXPECT_EQ(AppTranslation::chosenLanguage(run.path()), value);
    }
    config.write(QStringLiteral("Config"), QStringLiteral("Language"), QStringLiteral("fr"));
    EXPECT_EQ(AppTranslation::storedLanguage(run.path()), QString());
}

struct LanguageCase
{
    QString language;
    QString cancel; // Qt's own standard button
    QString gotIt;  // the popup program's button, from its catalog
};

// Standard buttons and dialogs speak the chosen language, and so do the program's own texts; the
// translations leave with the object.
TEST(AppTranslation, StandardButtonsAndProgramTextsFollowTheLanguage)
{
    const QString catalogs = TestEnv::binaryDir() + QStringLiteral("/i18n");
    const LanguageCase cases[] = {
        {AppTranslation::Chinese, QStringLiteral("取消"), QStringLiteral("我知道了")},
        {AppTranslation::English, QStringLiteral("Cancel"), QStringLiteral("Got it")},
    };
    // Builds a new box on each call, because a button takes its text when it is made. The
    // ampersand only marks the shortcut key, so it is removed before comparing.
    const auto cancelText = [] {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'));
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        {
            const AppTranslation translation(QStringLiteral("popup"), c.language, catalogs);
            // The two loads complement each other: Chinese needs Qt's translation but no program
            // catalog, as the source texts are Chinese, while English needs the catalog and keeps
            // Qt's built-in English.
            EXPECT_EQ(translation.qtTranslationLoaded(), c.language == AppTranslation::Chinese);
            EXPECT_EQ(translation.catalogLoaded(), c.language == AppTranslation::English);
            EXPECT_EQ(cancelText(), c.cancel);
            EXPECT_EQ(QCoreApplication::translate("popup", "我知道了"), c.gotIt);
        }
        // With the object gone, Qt is back to its built-in English and the program to its Chinese
        // source text, whichever language was set. This also keeps one case from leaking into the
        // next.
        EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
        EXPECT_EQ(QCoreApplication::translate("popup", "我知道了"), QStringLiteral("我知道了"));
    }
}

// The catalog built into each program: a missing catalog loads nothing rather than failing.
TEST(AppTranslation, AMissingCatalogLeavesTheChineseTexts)
{
    QTemporaryDir empty;
    const AppTranslation translation(QStringLiteral("popup"), AppTranslation::English, empty.path());
    EXPECT_FALSE(translation.catalogLoaded());
    EXPECT_EQ(QCoreApplication::translate("popup", "我知道了"), QStringLiteral("我知道了"));
}

struct CatalogEntry
{
    QString context;
    QString source;
    QString translation;
    QString type; // the translation's type attribute: empty when finished
};

// A catalog's entries. Text is read with its <byte value="xd"/> elements (carriage returns).
QList<CatalogEntry> readCatalog(const QString& path)
{
    QFile file(path);
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and this
    // function returns a list.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    QList<CatalogEntry> entries;
    QString context;
    // Where characters go at the moment: a field of the last entry, or null to ignore them.
    // Appending an entry may move the list's storage, so the pointer must be null by then; the end
    // of source, translation or numerusform clears it.
    QString* text = nullptr;
    bool firstForm = false; // a plural entry is checked by its first form
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("name")) {
                // Reads to the end of the element, so the name stays in force for the messages
                // that follow until the next one.
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                entries.append({context, {}, {}, {}});
            } else if (name == QLatin1String("source") && !entries.isEmpty()) {
                text = &entries.last().source;
            } else if (name == QLatin1String("translation") && !entries.isEmpty()) {
                entries.last().type = xml.attributes().value(QLatin1String("type")).toString();
                text = &entries.last().translation;
                firstForm = true;
            } else if (name == QLatin1String("numerusform") && !entries.isEmpty()) {
                // Only the first form's own text: not the spacing between the forms.
                if (firstForm)
                    entries.last().translation.clear();
                text = firstForm ? &entries.last().translation : nullptr;
                firstForm = false;
            } else if (name == QLatin1String("byte") && text) {
                // The value xd loses its x and the rest is read as hexadecimal: d is 13, the
                // carriage return.
                text->append(QChar(xml.attributes().value(QLatin1String("value")).mid(1).toInt(nullptr, 16)));
            }
        } else if (xml.isCharacters() && text) {
            text->append(xml.text());
        } else if (xml.isEndElement() &&
                   (xml.name() == QLatin1String("source") || xml.name() == QLatin1String("translation") ||
                    xml.name() == QLatin1String("numerusform"))) {
            text = nullptr;
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return entries;
}

// Sorted, so a translation may reorder its placeholders: %2 before %1 equals %1 before %2. Repeats
// are kept, so using one twice where the source has it once counts as a difference.
QStringList placeholders(const QString& text)
{
    QStringList found;
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("%\\d")).globalMatch(text))
        found << m.captured();
    found.sort();
    return found;
}

// Every shipped catalog is finished: each entry has a translation (none unfinished or left from
// texts that are gone), keeps the source's placeholders and line breaks, and is built into a .qm.
TEST(AppTranslation, EveryCatalogEntryIsTranslated)
{
    const QDir sources(TestEnv::sourceDir() + QStringLiteral("/resources/i18n"));
    const QStringList catalogs = sources.entryList({QStringLiteral("*_en.ts")}, QDir::Files);
    // A fixed count, so that a lost catalog is noticed; adding one means raising the number here.
    EXPECT_EQ(catalogs.size(), 5) << catalogs.join(',').toStdString();
    for (const QString& name : catalogs) {
        SCOPED_TRACE(name.toStdString());
        const QList<CatalogEntry> entries = readCatalog(sources.filePath(name));
        EXPECT_FALSE(entries.isEmpty());
        for (const CatalogEntry& e : entries) {
            const std::string where = (e.context + QStringLiteral(": ") + e.source).toStdString();
            EXPECT_TRUE(e.type.isEmpty()) << where << " is " << e.type.toStdString();
            EXPECT_FALSE(e.translation.isEmpty()) << where;
            EXPECT_EQ(placeholders(e.translation), placeholders(e.source)) << where;
            EXPECT_EQ(e.translation.count(QLatin1Char('\n')), e.source.count(QLatin1Char('\n'))) << where;
        }
        // Only the last suffix is replaced, so popup_en.ts would have to be built as popup_en.qm.
        const QString built = QFileInfo(name).completeBaseName() + QStringLiteral(".qm");
        EXPECT_TRUE(QFile::exists(TestEnv::binaryDir() + QStringLiteral("/i18n/") + built))
            << built.toStdString();
    }
}

} // namespace
