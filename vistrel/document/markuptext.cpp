/*
 * Decodes character references by scanning the text once, handing each candidate body between "&"
 * and ";" to a resolver that answers 0 for "leave it as written", and copying everything else
 * through unchanged.
 */
#include "vistrel/document/markuptext.h"

#include <QStringView>

namespace vistrel {

namespace {

// The character a reference body (the text between "&" and ";") stands for, or 0 for none.
char32_t referenced(QStringView body)
{
    struct Named
    {
        const char16_t* name;
        char32_t ch;
    };
    static constexpr Named names[] = {
        {u"amp", U'&'}, {u"lt", U'<'}, {u"gt", U'>'}, {u"quot", U'"'}, {u"apos", U'\''}, {u"nbsp", 0xA0},
    };
    if (body.startsWith(u'#')) {
        const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
        const QStringView digits = body.mid(hex ? 2 : 1);
        // Eight digits at most keep the sum below within 32 bits: "FFFFFFFF" just fits, so the
        // range check afterwards never sees a wrapped value.
        if (digits.isEmpty() || digits.size() > 8)
            return 0;
        char32_t value = 0;
        for (QChar c : digits) {
            int digit = c.unicode();
            if (hex && digit >= 'A' && digit <= 'F')
                digit += 'a' - 'A';
            int v;
            if (digit >= '0' && digit <= '9')
                v = digit - '0';
            else if (hex && digit >= 'a' && digit <= 'f')
                v = digit - 'a' + 10;
            else
                return 0;
            // "#x26" gives 2, then 2 * 16 + 6 = 38, which is "&".
            value = value * (hex ? 16 : 10) + char32_t(v);
        }
        // No NUL, no surrogate halves, nothing past the last code point.
        if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
            return 0;
        return value;
    }
    // The comparison is exact, so "AMP" or "Lt" finds no match.
    for (const Named& n : names) {
        if (body == QStringView(n.name))
            return n.ch;
    }
    return 0;
}

} // namespace

QString MarkupText::decodeEntities(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    // The longest body taken: "#x10FFFF" and the named ones are all shorter than this.
    constexpr qsizetype LongestBody = 10;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('&')) {
            const qsizetype semi = text.indexOf(QLatin1Char(';'), i + 1);
            // Without a ";" the index is -1 and fails the first test, as does the empty body of
            // "&;".
            if (semi > i + 1 && semi - i - 1 <= LongestBody) {
                const char32_t ch = referenced(QStringView(text).mid(i + 1, semi - i - 1));
                if (ch) {
                    const char32_t chars[1] = {ch};
                    // A code point above 0xFFFF becomes two UTF-16 units here, so it cannot be
                    // appended as one QChar.
                    out += QString::fromUcs4(chars, 1);
                    i = semi + 1;
                    continue;
                }
            }
        }
        // Only the "&" itself is copied after a failed lookup, so a reference starting inside the
        // rejected body is still found: "&&lt;" gives "&<".
        out += c;
        ++i;
    }
    return out;
}

} // namespace vistrel
