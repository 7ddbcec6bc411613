#pragma once

#include <QCoreApplication>
#include <QString>

namespace companions {

// The companion's side of the launch token: the file in RunDir must hold the token of maker.ini's
// [Tokens]. The token is used once: it is removed after the check, so only a fresh start by the
// main program passes.
namespace CompanionToken {
bool CheckAndConsume(const QString& runDir, const QString& tokenFile);

// What a companion started without a valid token says, in the interface language.
inline QString refusedText()
{
    return QCoreApplication::translate("CompanionToken", "请通过QuillMark启动本程序。");
}
} // namespace CompanionToken

} // namespace companions
