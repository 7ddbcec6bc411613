#include "common/settings/makerconfig.h"

#include "common/settings/settingsfile.h"

#include <QDir>

namespace qmk {

MakerConfig::MakerConfig(const QString& runDir) : m_path(QDir(runDir).filePath(FileName)) {}

QString MakerConfig::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    return SettingsFile(m_path).read(section, key, defaultValue);
}

QString MakerConfig::makerBaseUrl() const
{
    QString base = value(QStringLiteral("Maker"), QStringLiteral("BaseUrl"));
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QUrl MakerConfig::makerDocument(const QString& path) const
{
    const QString separator = path.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return QUrl(makerBaseUrl() + separator + path);
}

} // namespace qmk
