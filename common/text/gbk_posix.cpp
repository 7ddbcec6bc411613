#include "common/text/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace qmk {

namespace Gbk {
QByteArray encode(QStringView text)
{
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

bool representable(QStringView text)
{
    QStringEncoder encoder("GB18030");
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return false;
    // GB18030 writes a character outside GBK in four bytes, the second of them a digit; GBK's
    // own are one byte, or two with a second byte from 0x40 up.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80)
            continue;
        if (i + 1 >= bytes.size())
            return false;
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        if (second >= 0x30 && second <= 0x39)
            return false;
        ++i;
    }
    return true;
}

QString decode(const QByteArray& bytes)
{
    QStringDecoder decoder("GB18030");
    return decoder.decode(bytes);
}
} // namespace Gbk

} // namespace qmk
