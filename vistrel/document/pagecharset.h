#pragma once

#include <QByteArray>
#include <QString>

namespace vistrel {

// Turns the bytes of a page into Unicode text the way a browser picks the charset: a byte-order
// mark first, then the charset of the HTTP Content-Type header, then a <meta> charset declaration
// near the top of the page, and otherwise the Chinese code page that the sites use. Every GBK name
// ("gbk", "gb2312", "cp936", ...) is decoded with GB18030, its superset, so nothing is lost.
class PageCharset final
{
public:
    // The charset name the page will be decoded with ("GB18030", "UTF-8", ...).
    static QByteArray detect(const QByteArray& body, const QByteArray& contentType);
    static QString decode(const QByteArray& body, const QByteArray& contentType);
    // The same text as UTF-8, the parser's input form. For the Chinese code page this is one pass
    // over the bytes with a table built once from the GB18030 codec, without a UTF-16 copy.
    static QByteArray toUtf8(const QByteArray& body, const QByteArray& contentType);

private:
    static QByteArray canonical(const QByteArray& name);
};

} // namespace vistrel
