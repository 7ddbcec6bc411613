#pragma once

#include <QByteArray>
#include <QString>

namespace qmk {

class MakerConfig;

// The launch token that the main program leaves in RunDir just before it starts a companion
// program ("update", "popup"): the token text encrypted with RC4 under the token key, nothing
// else in the file. The companion reads it back to know that the main program started it.
// Text and key are maker settings ([Tokens] Text, GBK bytes of 14; [Tokens] Key, 13 ASCII
// characters), shared with the companions and never compiled in.
namespace LaunchToken {
inline const QString UpdateFile = QStringLiteral("runupdate.txt");
inline const QString PopupFile = QStringLiteral("runpopup.txt");

struct Secret
{
    QByteArray text; // the token text in the ANSI code page
    QByteArray key;  // the RC4 key bytes
    bool isValid() const { return !text.isEmpty() && !key.isEmpty(); }
};

// RC4 as published: key schedule over `key`, keystream XORed with `data`. An empty key gives
// the data unchanged.
QByteArray Rc4(const QByteArray& key, const QByteArray& data);

Secret FromMakerConfig(const MakerConfig& maker);

// Writes RC4(key, text) over `path`. False when the secret is empty or the file could not be
// written (the program starts the companion all the same).
bool Write(const QString& path, const Secret& secret);

// True when `path` holds exactly the token of `secret`.
bool Matches(const QString& path, const Secret& secret);
} // namespace LaunchToken

} // namespace qmk
