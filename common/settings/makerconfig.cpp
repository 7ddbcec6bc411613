/*
 * Looks the maker's settings up on disk at each call, so an edited file takes effect without a
 * restart, and builds document addresses from them.
 */
#include "common/settings/makerconfig.h"

#include "common/settings/makersettings.h"
#include "common/settings/settingsfile.h"

#include <QDir>

namespace qmk {

MakerConfig::MakerConfig(const QString& runDir) : m_path(QDir(runDir).filePath(FileName)) {}

QString MakerConfig::read(const Setting<QString>& setting) const
{
    return setting.read(SettingsFile(m_path));
}

QString MakerConfig::makerBaseUrl() const
{
    QString base = read(MakerSettings::BaseUrl);
    // Every trailing slash goes, since makerDocument() puts its own before the path: "host:80//"
    // becomes "host:80".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QUrl MakerConfig::makerDocument(const QString& path) const
{
    const QString separator = path.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    // Without a BaseUrl this is only the path, with no scheme or host.
    return QUrl(makerBaseUrl() + separator + path);
}

} // namespace qmk
