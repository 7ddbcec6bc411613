#pragma once

#include <QString>
#include <QUrl>

namespace qmk {

// The settings that the maker supplies, read from RunDir/maker.ini (same file format as
// config.ini). Nothing of it is compiled in; a missing key reads as empty text. Each program
// declares its own keys next to the code that uses them; the common ones are here.
class MakerConfig final
{
public:
    explicit MakerConfig(const QString& runDir);

    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;

    // [Maker] BaseUrl: scheme and host (and port) of the maker server, no trailing slash.
    QString makerBaseUrl() const;
    // The maker server address of a document path such as "/vistrel.txt".
    QUrl makerDocument(const QString& path) const;

    static inline const QString FileName = QStringLiteral("maker.ini");

private:
    QString m_path;
};

} // namespace qmk
