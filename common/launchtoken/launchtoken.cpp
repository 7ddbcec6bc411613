/*
 * Leaves a short encrypted token in a file and checks such a file later. FromMakerConfig supplies
 * text and key, Write stores the RC4 output, and Matches encrypts the same secret again and
 * compares the bytes, so the file is never decrypted. This works because equal text and key give
 * equal output.
 */
#include "common/launchtoken/launchtoken.h"

#include "common/settings/makerconfig.h"
#include "common/settings/makersettings.h"
#include "common/text/gbk.h"

#include <QFile>
#include <array>
#include <utility>

namespace qmk {

namespace LaunchToken {
QByteArray Rc4(const QByteArray& key, const QByteArray& data)
{
    // Also keeps the key schedule below from taking a remainder by a key size of zero.
    if (key.isEmpty())
        return data;
    std::array<unsigned char, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        // The cast keeps key bytes above 127 from counting as negative where char is signed; the
        // mask keeps j within the 256 entries.
        j = (j + s[i] + static_cast<unsigned char>(key[i % key.size()])) & 0xff;
        std::swap(s[i], s[j]);
    }
    QByteArray out(data.size(), Qt::Uninitialized);
    int i = 0;
    int j = 0;
    for (qsizetype n = 0; n < data.size(); ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        const unsigned char k = s[(s[i] + s[j]) & 0xff];
        out[n] = static_cast<char>(static_cast<unsigned char>(data[n]) ^ k);
    }
    return out;
}

Secret FromMakerConfig(const MakerConfig& maker)
{
    return {Gbk::encode(maker.read(MakerSettings::TokenText)),
            maker.read(MakerSettings::TokenKey).toLatin1()};
}

bool Write(const QString& path, const Secret& secret)
{
    if (!secret.isValid())
        return false;
    return Gbk::writeBytesAtomic(path, Rc4(secret.key, secret.text));
}

bool Matches(const QString& path, const Secret& secret)
{
    if (!secret.isValid())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The token is a few bytes; anything much larger is not one.
    const QByteArray bytes = file.read(4096);
    return bytes == Rc4(secret.key, secret.text);
}
} // namespace LaunchToken

} // namespace qmk
