#include "common/settings/settingsfile.h"
#include "common/ui/apptranslation.h"
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qmk;

namespace {

struct ChoiceCase
{
    const char* stored;
    QStringList uiLanguages;
    QString expected;
};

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
        EXPECT_EQ(AppTranslation::chosenLanguage(run.path()), value);
    }
    config.write(QStringLiteral("Config"), QStringLiteral("Language"), QStringLiteral("fr"));
    EXPECT_EQ(AppTranslation::storedLanguage(run.path()), QString());
}

struct LanguageCase
{
    QString language;
    QString cancel;  // Qt's own standard button
    QString gotIt;   // the popup program's button, from its catalog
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
    const auto cancelText = [] {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'));
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        {
            const AppTranslation translation(QStringLiteral("popup"), c.language, catalogs);
            EXPECT_EQ(translation.qtTranslationLoaded(), c.language == AppTranslation::Chinese);
            EXPECT_EQ(translation.catalogLoaded(), c.language == AppTranslation::English);
            EXPECT_EQ(cancelText(), c.cancel);
            EXPECT_EQ(QCoreApplication::translate("popup", "我知道了"), c.gotIt);
        }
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

} // namespace
