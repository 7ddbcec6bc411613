#pragma once

#include "common/settings/setting.h"

#include <QString>
#include <QUrl>

namespace qmk {

// The settings that the maker supplies, read from RunDir/maker.ini (same file format as
// config.ini). Nothing of it is compiled in; its keys are declared in makersettings.h.
class MakerConfig final
{
public:
    explicit MakerConfig(const QString& runDir);

    QString read(const Setting<QString>& setting) const;

    // [Maker] BaseUrl: scheme and host (and port) of the maker server, no trailing slash.
    QString makerBaseUrl() const;
    // The maker server address of a document path such as "/vistrel.txt".
    QUrl makerDocument(const QString& path) const;

    static inline const QString FileName = QStringLiteral("maker.ini");

private:
    QString m_path;
};

} // namespace qmk
