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

QString decode(const QByteArray& bytes)
{
    QStringDecoder decoder("GB18030");
    return decoder.decode(bytes);
}
} // namespace Gbk

} // namespace qmk
