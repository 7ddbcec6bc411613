/*
 * Compares the token file in the run folder with the token from the maker's configuration and
 * deletes the file.
 */
#include "companions/core/companiontoken.h"

#include "common/launchtoken/launchtoken.h"
#include "common/settings/makerconfig.h"

#include <QDir>
#include <QFile>

using namespace qmk;

namespace companions {

namespace CompanionToken {
bool CheckAndConsume(const QString& runDir, const QString& tokenFile)
{
    const QString path = QDir(runDir).filePath(tokenFile);
    const bool ok = LaunchToken::Matches(path, LaunchToken::FromMakerConfig(MakerConfig(runDir)));
    // The file goes whether or not it matched, so a wrong token cannot be tried again either. The
    // comparison has to come first because it needs the file.
    QFile::remove(path);
    return ok;
}
} // namespace CompanionToken

} // namespace companions
