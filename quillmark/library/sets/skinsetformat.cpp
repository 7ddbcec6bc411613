/*
 * Turns a skin set into indented JSON or a short text code, and reads both back with full checks.
 * The code path writes its fields with putNumber() and putText(), compresses them, adds check
 * bytes and encodes the result as base64url. fromCode() undoes those steps in reverse and walks
 * the fields with Reader, so both sides must agree on field order and limits. A reader hands out a
 * set only after its last check has passed; otherwise refuse() supplies the error text and an
 * empty optional.
 */
#include "quillmark/library/sets/skinsetformat.h"

#include "quillmark/library/sets/settexts.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>

namespace quillmark {

namespace {
constexpr int MaxTextBytes = 1024;
constexpr int CheckBytes = 4;
constexpr quint32 MaxCodePayload = 1024 * 1024;

const QString FormatKey = QStringLiteral("format");
const QString VersionKey = QStringLiteral("version");
const QString NameKey = QStringLiteral("name");
const QString SkinsKey = QStringLiteral("skins");
const QString FileKey = QStringLiteral("file");
const QString HeroKey = QStringLiteral("hero");
const QString SizeKey = QStringLiteral("size");
const QString ShaKey = QStringLiteral("sha256");
const QString FormatName = QStringLiteral("qmset");

// Lets a failing check end its reader in one return statement. `error` may be null when the caller
// only wants to know whether the input is good.
std::optional<SkinSet> refuse(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return std::nullopt;
}

bool validName(const QString& name)
{
    return !name.trimmed().isEmpty() && name.size() <= 200 && !name.contains(QChar(0));
}

// Writes seven bits per byte, lowest first, with the top bit set while more follow. 300 gives 44
// with 2 left over, so the bytes are 0xAC 0x02. The loop tests at its end so that zero still
// writes one byte.
void putNumber(QByteArray& out, quint64 v)
{
    do {
        quint8 b = v & 0x7f;
        v >>= 7;
        out.append(char(v ? b | 0x80 : b));
    } while (v);
}

void putText(QByteArray& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8().left(MaxTextBytes);
    putNumber(out, quint64(utf8.size()));
    out.append(utf8);
}

// A reader of the binary form that stops at the first fault.
struct Reader
{
    // Held by reference: the array must outlive the reader.
    const QByteArray& bytes;
    qsizetype at = 0;
    // Once false it stays false, and later reads yield zero or empty values, so a caller can read
    // several fields and test once.
    bool ok = true;

    quint64 number()
    {
        quint64 v = 0;
        // Shifts run from 0 to 63, ten bytes at most. Running out of bytes, or a tenth byte that
        // still asks for more, ends in the failure below.
        for (int shift = 0; ok && shift < 64; shift += 7) {
            if (at >= bytes.size())
                break;
            const quint8 b = quint8(bytes[at++]);
            v |= quint64(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
        }
        ok = false;
        return 0;
    }
    QByteArray take(quint64 n)
    {
        // Comparing n with the bytes left, rather than adding it to `at`, keeps a huge n from
        // overflowing.
        if (!ok || n > quint64(bytes.size() - at)) {
            ok = false;
            return {};
        }
        const QByteArray out = bytes.mid(at, qsizetype(n));
        at += qsizetype(n);
        return out;
    }
    QString text()
    {
        const quint64 n = number();
        if (n > MaxTextBytes) {
            ok = false;
            return {};
        }
        const QByteArray utf8 = take(n);
        QStringDecoder decode(QStringDecoder::Utf8);
        const QString out = decode(utf8);
        ok = ok && !decode.hasError();
        return out;
    }
};
} // namespace

bool SkinSetFormat::isPlainFileName(const QString& name)
{
    // The colon is barred along with the slashes because on Windows it marks a drive or a file
    // stream.
    return !name.isEmpty() && name.size() <= 255 && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':')) &&
           !name.contains(QChar(0)) && name != QLatin1String(".") && name != QLatin1String("..");
}

QByteArray SkinSetFormat::toJson(const SkinSet& set)
{
    QJsonArray skins;
    for (const SkinSetEntry& e : set.skins) {
        QJsonObject skin{{FileKey, e.fileName}, {HeroKey, e.heroName}};
        // A negative size means unknown and is left out, as is an empty digest; fromJson() turns
        // the gaps back into -1 and an empty array.
        if (e.size >= 0)
            skin.insert(SizeKey, e.size);
        if (!e.sha256.isEmpty())
            skin.insert(ShaKey, QString::fromLatin1(e.sha256.toHex()));
        skins.append(skin);
    }
    const QJsonObject root{{FormatKey, FormatName}, {VersionKey, 1}, {NameKey, set.name}, {SkinsKey, skins}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<SkinSet> SkinSetFormat::fromJson(const QByteArray& bytes, QString* error)
{
    if (bytes.size() > MaxFileBytes)
        return refuse(error, SetTexts::BadFileTooBig());
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject())
        return refuse(error, SetTexts::BadFileNotJson());
    const QJsonObject root = doc.object();
    if (root.value(FormatKey).toString() != FormatName)
        return refuse(error, SetTexts::BadFileNotSet());
    // A missing or non-integer version reads as 0 and is refused like an unknown one.
    if (root.value(VersionKey).toInt(0) != 1)
        return refuse(error, SetTexts::BadFileVersion());
    SkinSet set;
    set.name = root.value(NameKey).toString();
    if (!validName(set.name))
        return refuse(error, SetTexts::BadSetName());
    const QJsonValue skins = root.value(SkinsKey);
    if (!skins.isArray() || skins.toArray().size() > MaxSkins)
        return refuse(error, SetTexts::BadFileSkins());
    int n = 0;
    for (const QJsonValue& v : skins.toArray()) {
        ++n;
        const QJsonObject o = v.toObject();
        SkinSetEntry e;
        e.fileName = o.value(FileKey).toString();
        e.heroName = o.value(HeroKey).toString();
        // Size and digest may be absent (an archive that was gone when the set was saved): such
        // a skin is only ever named, never found. Present, they must be well formed.
        const QJsonValue size = o.value(SizeKey);
        const QJsonValue shaValue = o.value(ShaKey);
        const QString sha = shaValue.toString();
        // fromHex() skips characters that are not hex digits, so it cannot reject bad text itself.
        // Encoding the result again and comparing does: with a stray "g" in it the two texts no
        // longer match.
        const QByteArray digest = QByteArray::fromHex(sha.toLatin1());
        // A whole digest, or the prefix a text code carries (a set imported from a code keeps it
        // for the skins it could not find).
        const bool shaOk = shaValue.isUndefined() || ((sha.size() == 64 || sha.size() == 2 * CodeHashBytes) &&
                                                      QString::fromLatin1(digest.toHex()) == sha.toLower());
        // The range test stands before the cast to qint64, which would be undefined for a huge
        // double. Whole numbers up to 1e15 are exact in a double; 12.5 casts to 12 and is refused.
        const bool sizeOk =
            size.isUndefined() || (size.isDouble() && size.toDouble() >= 0 && size.toDouble() <= 1e15 &&
                                   size.toDouble() == double(qint64(size.toDouble())));
        if (!v.isObject() || !isPlainFileName(e.fileName) || !o.value(HeroKey).isString() ||
            e.heroName.size() > 200 || !sizeOk || !shaOk)
            return refuse(error, SetTexts::BadFileSkin().arg(n));
        e.size = size.isUndefined() ? -1 : qint64(size.toDouble());
        e.sha256 = digest;
        set.skins << e;
    }
    return set;
}

QString SkinSetFormat::toCode(const SkinSet& set)
{
    QByteArray binary;
    putText(binary, set.name);
    putNumber(binary, quint64(set.skins.size()));
    for (const SkinSetEntry& e : set.skins) {
        // Each digest takes exactly CodeHashBytes: a longer one is cut, a missing or shorter one
        // is filled up with zero bytes. The binary form has no mark for an absent value, so an
        // unknown size is written as 0.
        binary.append(e.sha256.left(CodeHashBytes).leftJustified(CodeHashBytes, '\0', true));
        putNumber(binary, quint64(qMax<qint64>(e.size, 0)));
        putText(binary, e.heroName);
        putText(binary, e.fileName);
    }
    QByteArray payload = qCompress(binary, 9);
    // The hash is taken before the append, so the check bytes cover the compressed bytes,
    // including the length that qCompress() puts in front.
    payload.append(QCryptographicHash::hash(payload, QCryptographicHash::Sha256).left(CheckBytes));
    return CodePrefix + QString::fromLatin1(
                            payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

bool SkinSetFormat::looksLikeCode(const QString& text)
{
    return text.trimmed().startsWith(CodePrefix, Qt::CaseInsensitive);
}

std::optional<SkinSet> SkinSetFormat::fromCode(const QString& code, QString* error)
{
    // A code pasted from a chat may carry spaces or line breaks.
    QString text = code;
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    if (!text.startsWith(CodePrefix, Qt::CaseInsensitive))
        return refuse(error, SetTexts::BadCodePrefix());
    const auto decoded = QByteArray::fromBase64Encoding(text.mid(CodePrefix.size()).toLatin1(),
                                                        QByteArray::Base64UrlEncoding |
                                                            QByteArray::AbortOnBase64DecodingErrors);
    // More than eight bytes must be there: the four check bytes and, before them, the four length
    // bytes read below plus some data.
    if (!decoded || decoded.decoded.size() <= CheckBytes + 4)
        return refuse(error, SetTexts::BadCodeDamaged());
    const QByteArray payload = decoded.decoded.chopped(CheckBytes);
    if (QCryptographicHash::hash(payload, QCryptographicHash::Sha256).left(CheckBytes) !=
        decoded.decoded.right(CheckBytes))
        return refuse(error, SetTexts::BadCodeDamaged());
    // qCompress puts the length first; a hostile length must not make qUncompress allocate much.
    const quint32 length = (quint32(quint8(payload[0])) << 24) | (quint32(quint8(payload[1])) << 16) |
                           (quint32(quint8(payload[2])) << 8) | quint32(quint8(payload[3]));
    // Too large a length, a failed decompression and an empty result all end as an empty array, so
    // one test covers them.
    const QByteArray binary = length <= MaxCodePayload ? qUncompress(payload) : QByteArray();
    if (binary.isEmpty())
        return refuse(error, SetTexts::BadCodeDamaged());
    Reader r{binary};
    SkinSet set;
    set.name = r.text();
    const quint64 count = r.number();
    if (!r.ok || !validName(set.name) || count > quint64(MaxSkins))
        return refuse(error, SetTexts::BadCodeDamaged());
    for (quint64 n = 0; n < count; ++n) {
        SkinSetEntry e;
        e.sha256 = r.take(CodeHashBytes);
        e.size = qint64(r.number());
        e.heroName = r.text();
        e.fileName = r.text();
        // A size above the qint64 range turns negative in the cast and is caught here.
        if (!r.ok || !isPlainFileName(e.fileName) || e.size < 0)
            return refuse(error, SetTexts::BadCodeDamaged());
        set.skins << e;
    }
    // Bytes left over after the last skin mean that the count and the contents disagree.
    if (r.at != binary.size())
        return refuse(error, SetTexts::BadCodeDamaged());
    return set;
}

} // namespace quillmark
