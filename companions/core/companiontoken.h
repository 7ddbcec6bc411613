#pragma once

#include <QString>

// The companion's side of the launch token: the file in RunDir must hold the token of maker.ini's
// [Tokens]. The token is used once: it is removed after the check, so only a fresh start by the
// main program passes.
namespace CompanionToken {
bool CheckAndConsume(const QString& runDir, const QString& tokenFile);

inline const QString RefusedText = QStringLiteral("请通过QuillMark启动本程序。");
} // namespace CompanionToken
