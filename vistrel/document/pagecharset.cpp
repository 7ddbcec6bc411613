#include "document/pagecharset.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {
const QByteArray DefaultCharset = QByteArrayLiteral("GB18030");

// The charset parameter of a Content-Type value, or empty.
QByteArray charsetParameter(const QByteArray& contentType)
{
    static const QRegularExpression re(QStringLiteral(R"(charset\s*=\s*["']?([A-Za-z0-9_.:\-]+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(QString::fromLatin1(contentType));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

// "<meta charset=x>" or "<meta http-equiv=Content-Type content="text/html; charset=x">" in the
// first bytes of the page. Only ASCII matters here, so Latin-1 is a safe view of any charset.
QByteArray metaCharset(const QByteArray& body)
{
    static const QRegularExpression re(
        QStringLiteral(R"(<meta\b[^>]*?charset\s*=\s*["']?\s*([A-Za-z0-9_.:\-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(QString::fromLatin1(body.left(4096)));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}
} // namespace

QByteArray PageCharset::canonical(const QByteArray& name)
{
    const QByteArray lower = name.trimmed().toLower();
    static const QByteArray gbkNames[] = {"gbk",   "gb2312",      "gb18030", "x-gbk",    "cp936",
                                          "ms936", "windows-936", "euc-cn",  "csgb2312", "chinese"};
    for (const QByteArray& g : gbkNames) {
        if (lower == g)
            return DefaultCharset;
    }
    if (lower == "utf-8" || lower == "utf8")
        return QByteArrayLiteral("UTF-8");
    if (lower.isEmpty() || !QStringDecoder(lower.constData()).isValid())
        return {};
    return lower;
}

QByteArray PageCharset::detect(const QByteArray& body, const QByteArray& contentType)
{
    if (body.startsWith("\xEF\xBB\xBF"))
        return QByteArrayLiteral("UTF-8");
    if (body.startsWith("\xFF\xFE"))
        return QByteArrayLiteral("UTF-16LE");
    if (body.startsWith("\xFE\xFF"))
        return QByteArrayLiteral("UTF-16BE");
    QByteArray name = canonical(charsetParameter(contentType));
    if (name.isEmpty())
        name = canonical(metaCharset(body));
    return name.isEmpty() ? DefaultCharset : name;
}

QString PageCharset::decode(const QByteArray& body, const QByteArray& contentType)
{
    QStringDecoder decoder(detect(body, contentType).constData(), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        decoder = QStringDecoder(DefaultCharset.constData());
    QString text = decoder.decode(body);
    // The decoder keeps a byte-order mark as U+FEFF; the parser must not see it as text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}
