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

    // The charset is decided by the first `DetectedFrom` bytes of a page: the same bytes and
    // Content-Type give the same charset however much of the page follows.
    static constexpr qsizetype DetectedFrom = 4096;
    static bool isChinese(const QByteArray& charset) { return charset == "GB18030"; }
    // The Chinese code page's bytes appended to `out` as UTF-8, as toUtf8 converts them (a large
    // text in parts at the same time, cut where mayCutChineseAt allows).
    static void appendChineseAsUtf8(QByteArray& out, QByteArrayView bytes);
    // Whether `bytes` may be cut before index `at` for appendChineseAsUtf8: the two sides,
    // converted one after the other, give the same UTF-8 as the whole. A character cut in two by
    // where a network read ended is never at such a place.
    static bool mayCutChineseAt(QByteArrayView bytes, qsizetype at);
    // The last such place in `bytes`, or 0.
    static qsizetype chineseCut(QByteArrayView bytes);

private:
    static QByteArray canonical(const QByteArray& name);
};

} // namespace vistrel
