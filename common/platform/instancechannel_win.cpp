#include "common/platform/instancechannel.h"

#include <QCryptographicHash>

#include <windows.h>

namespace qmk {

// A pipe name per user session's account (the pipe itself admits only its owner).
QString instanceChannelAddress(const QString& uniqueName)
{
    wchar_t user[256] = {};
    DWORD length = 256;
    QString account;
    if (GetUserNameW(user, &length))
        account = QString::fromWCharArray(user);
    const QByteArray digest =
        QCryptographicHash::hash(account.toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
    return QStringLiteral("%1-%2").arg(uniqueName, QString::fromLatin1(digest));
}

} // namespace qmk
