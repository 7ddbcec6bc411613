#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

namespace qmk {

// The language of a program's own texts and of Qt's standard texts (dialog buttons, file
// dialogs, context menus). The texts are written in Chinese; each program ships an English
// catalog "<catalog>_en.qm" as the resource ":/i18n/<catalog>_en.qm".
//
// The language is Config/Language of config.ini ("zh_CN" or "en") when that holds one of the two;
// otherwise the first of the system's user-interface languages that the programs speak; otherwise
// Chinese.
class AppTranslation final
{
public:
    // The languages, as stored in Config/Language.
    inline static const QString Chinese = QStringLiteral("zh_CN");
    inline static const QString English = QStringLiteral("en");
    inline static const QString CatalogFolder = QStringLiteral(":/i18n");

    // The stored choice, or an empty text when none (or an unknown one) is stored.
    static QString storedLanguage(const QString& runDir);
    // `stored` when it is Chinese or English, else by `uiLanguages` (BCP 47 or POSIX names such as
    // "en-US", "zh_CN", most preferred first, as QLocale::uiLanguages() gives them).
    static QString choose(const QString& stored, const QStringList& uiLanguages);
    // choose() from config.ini of `runDir` and the system locale.
    static QString chosenLanguage(const QString& runDir);

    // Loads Qt's own translation and the program's catalog for `language` and installs both in the
    // running application for as long as this object lives. Chinese needs no catalog (the texts are
    // Chinese), English no Qt translation (Qt's texts are English). Qt's translation comes from
    // Qt's translations folder, else from "translations" beside the program. A missing file leaves
    // those texts untranslated. Create it after the QCoreApplication, on its thread.
    AppTranslation(const QString& catalog, const QString& language,
                   const QString& catalogFolder = CatalogFolder);
    AppTranslation(const AppTranslation&) = delete;
    AppTranslation& operator=(const AppTranslation&) = delete;

    QString language() const { return m_language; }
    bool qtTranslationLoaded() const { return !m_qt.isEmpty(); }
    bool catalogLoaded() const { return !m_catalog.isEmpty(); }

private:
    QString m_language;
    // Removed from the application by their destructors.
    QTranslator m_qt;
    QTranslator m_catalog;
};

} // namespace qmk
