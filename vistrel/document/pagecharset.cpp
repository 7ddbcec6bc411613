#include "vistrel/document/pagecharset.h"

#include "common/text/gbk.h"
#include "vistrel/document/documentparts.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <vector>

using namespace qmk;

namespace vistrel {

namespace {
const QByteArray DefaultCharset = QByteArrayLiteral("GB18030");

// The Chinese code page through Qt's codec where Qt has one (with ICU), else through the system's
// code page 936 (a Windows Qt without ICU).
QString decodeChinese(QByteArrayView bytes)
{
    QStringDecoder decoder(DefaultCharset.constData(), QStringDecoder::Flag::Stateless);
    if (decoder.isValid())
        return decoder.decode(bytes);
    return Gbk::decode(bytes.toByteArray());
}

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
    const auto m = re.match(QString::fromLatin1(body.left(PageCharset::DetectedFrom)));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}
// Two-byte GB18030 codes (lead 0x81-0xFE, trail 0x40-0xFE but 0x7F) to UTF-16, built once by
// decoding every such code with the codec itself; 0 marks a code the table does not hold.
const std::vector<char16_t>& twoByteTable()
{
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> t(65536, 0);
        QByteArray all;
        all.reserve(126 * 190 * 2);
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F)
                    continue;
                all.append(char(lead));
                all.append(char(trail));
            }
        }
        const QString text = decodeChinese(all);
        // Every two-byte code maps to one BMP character; anything else leaves the table empty
        // and every code goes through the codec.
        if (text.size() != all.size() / 2)
            return t;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const auto lead = static_cast<unsigned char>(all[2 * i]);
            const auto trail = static_cast<unsigned char>(all[2 * i + 1]);
            t[size_t(lead) << 8 | trail] = text.at(i).unicode();
        }
        return t;
    }();
    return table;
}

void appendUtf8(QByteArray& out, char32_t cp)
{
    if (cp < 0x80) {
        out.append(char(cp));
    } else if (cp < 0x800) {
        out.append(char(0xC0 | (cp >> 6)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.append(char(0xE0 | (cp >> 12)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else {
        out.append(char(0xF0 | (cp >> 18)));
        out.append(char(0x80 | ((cp >> 12) & 0x3F)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    }
}

void appendGb18030AsUtf8(QByteArray& out, QByteArrayView body)
{
    const std::vector<char16_t>& table = twoByteTable();
    const auto* p = reinterpret_cast<const unsigned char*>(body.constData());
    const qsizetype n = body.size();
    qsizetype i = 0;
    while (i < n) {
        // Runs of ASCII, the bulk of any page's markup, are copied as they are.
        qsizetype ascii = i;
        while (ascii < n && p[ascii] < 0x80)
            ++ascii;
        if (ascii > i) {
            out.append(reinterpret_cast<const char*>(p + i), ascii - i);
            i = ascii;
            continue;
        }
        if (i + 1 < n && p[i] >= 0x81 && p[i] <= 0xFE) {
            const char16_t c = table[size_t(p[i]) << 8 | p[i + 1]];
            if (c != 0 && !QChar::isSurrogate(c)) {
                appendUtf8(out, c);
                i += 2;
                continue;
            }
        }
        // Four-byte codes, broken sequences and anything the table lacks: the codec decides, over
        // the run of non-ASCII bytes (so it sees whole sequences).
        qsizetype end = i;
        while (end < n && (p[end] >= 0x80 || (end > i && p[end - 1] >= 0x81 && p[end] >= 0x30)))
            ++end;
        out.append(decodeChinese(QByteArrayView(p + i, end - i)).toUtf8());
        i = end;
    }
}

// Below this many bytes per part a text is converted in one piece.
constexpr qsizetype MinimumPartBytes = 128 * 1024;

// The first place at or after `from` where the bytes may be cut for the conversion, or the end.
qsizetype cutAtOrAfter(QByteArrayView bytes, qsizetype from)
{
    for (qsizetype at = std::max<qsizetype>(from, 1); at < bytes.size(); ++at) {
        if (PageCharset::mayCutChineseAt(bytes, at))
            return at;
    }
    return bytes.size();
}

// A large text is cut in parts, converted at the same time and joined in order.
void appendGb18030InParts(QByteArray& out, QByteArrayView bytes)
{
    const int parts = DocumentParts::count(bytes.size(), MinimumPartBytes);
    if (parts == 1) {
        appendGb18030AsUtf8(out, bytes);
        return;
    }
    std::vector<qsizetype> starts{0};
    for (int part = 1; part < parts; ++part)
        starts.push_back(std::max(starts.back(), cutAtOrAfter(bytes, bytes.size() / parts * part)));
    starts.push_back(bytes.size());
    std::vector<QByteArray> converted(static_cast<size_t>(parts));
    DocumentParts::run(parts, [&](int part) {
        const QByteArrayView piece =
            bytes.sliced(starts[size_t(part)], starts[size_t(part) + 1] - starts[size_t(part)]);
        // Converted into an array of this thread's own (see DocumentParts) and put in place.
        QByteArray text;
        text.reserve(piece.size() + piece.size() / 2);
        appendGb18030AsUtf8(text, piece);
        converted[size_t(part)] = std::move(text);
    });
    for (const QByteArray& text : converted)
        out.append(text);
}

QByteArray gb18030ToUtf8(const QByteArray& body)
{
    QByteArray out;
    out.reserve(body.size() + body.size() / 2);
    appendGb18030InParts(out, body);
    return out;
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

void PageCharset::appendChineseAsUtf8(QByteArray& out, QByteArrayView bytes)
{
    appendGb18030InParts(out, bytes);
}

bool PageCharset::mayCutChineseAt(QByteArrayView bytes, qsizetype at)
{
    // Between two ASCII bytes the conversion is at the start of a step or inside a run of ASCII
    // that it copies as it is: no two-byte code starts at an ASCII byte, and the run of bytes
    // handed to the codec never holds an ASCII byte that does not follow a lead byte (0x81 and
    // up). So nothing before the cut depends on what follows it, and the other way round.
    return at > 0 && at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80 &&
           static_cast<unsigned char>(bytes[at - 1]) < 0x80;
}

qsizetype PageCharset::chineseCut(QByteArrayView bytes)
{
    for (qsizetype at = bytes.size() - 1; at > 0; --at) {
        if (mayCutChineseAt(bytes, at))
            return at;
    }
    return 0;
}

QByteArray PageCharset::toUtf8(const QByteArray& body, const QByteArray& contentType)
{
    const QByteArray charset = detect(body, contentType);
    if (charset == DefaultCharset)
        return gb18030ToUtf8(body);
    if (charset == "UTF-8")
        return body.startsWith("\xEF\xBB\xBF") ? body.mid(3) : body;
    return decode(body, contentType).toUtf8();
}

QString PageCharset::decode(const QByteArray& body, const QByteArray& contentType)
{
    const QByteArray charset = detect(body, contentType);
    QStringDecoder decoder(charset.constData(), QStringDecoder::Flag::Stateless);
    QString text =
        charset != DefaultCharset && decoder.isValid() ? QString(decoder.decode(body)) : decodeChinese(body);
    // The decoder keeps a byte-order mark as U+FEFF; the parser must not see it as text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace vistrel
