/*
 * Settles the interface language and installs the translators for it. A stored choice wins, then
 * the system's language list, then Chinese. The application object must exist before an
 * AppTranslation is built, and the AppTranslation must live as long as its texts are needed,
 * because a destroyed translator is removed from the application.
 */
#include "common/ui/apptranslation.h"

#include "common/settings/configsettings.h"
#include "common/settings/settingsfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>

namespace qmk {

namespace {
// "zh-Hans-CN", "zh_CN.UTF-8", "en-US", "en": the language part, lower case.
QString languagePart(const QString& name)
{
    // Without a separator the index is -1 and left() keeps the whole name, so "en" stays "en".
    const qsizetype end = name.indexOf(QRegularExpression(QStringLiteral("[-_.@]")));
    return name.left(end).toLower();
}
} // namespace

QString AppTranslation::storedLanguage(const QString& runDir)
{
    const QString stored = ConfigSettings::Language.read(SettingsFile::inRunDir(runDir));
    // Any other text, such as a hand-edited one, counts as no choice.
    return stored == Chinese || stored == English ? stored : QString();
}

QString AppTranslation::choose(const QString& stored, const QStringList& uiLanguages)
{
    if (stored == Chinese || stored == English)
        return stored;
    // The list is in order of preference: "fr-FR", "en-US", "zh-CN" gives English.
    for (const QString& name : uiLanguages) {
        const QString part = languagePart(name);
        if (part == QLatin1String("zh"))
            return Chinese;
        if (part == QLatin1String("en"))
            return English;
    }
    return Chinese;
}

QString AppTranslation::chosenLanguage(const QString& runDir)
{
    return choose(storedLanguage(runDir), QLocale::system().uiLanguages());
}

AppTranslation::AppTranslation(const QString& catalog, const QString& language, const QString& catalogFolder)
    : m_language(language)
{
    if (language != English) {
        const QString name = QStringLiteral("qtbase_") + language;
        // The copy in Qt's own folder comes first, then the one beside the program.
        if (m_qt.load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
            m_qt.load(name,
                      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))))
            QCoreApplication::installTranslator(&m_qt);
    }
    // Installed after Qt's texts because the newest translator is searched first.
    if (language != Chinese && m_catalog.load(catalog + QLatin1Char('_') + language, catalogFolder))
        QCoreApplication::installTranslator(&m_catalog);
}

} // namespace qmk
