#include "common/platform/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cctype>
#include <optional>

namespace qmk {

// The local-machine hive of a Wine prefix is the text file system.reg. Keys are sections:
//   [Software\\Tencent\\LOL] 1700000000
//   "InstallPath"="C:\\Games\\LOL"
// with backslashes and quotes escaped, names relative to HKEY_LOCAL_MACHINE and compared
// ignoring letter case, as the registry does.

namespace {

QString winePrefix()
{
    const QString prefix = qEnvironmentVariable("WINEPREFIX");
    if (!prefix.isEmpty())
        return prefix;
    return QDir::home().filePath(QStringLiteral(".wine"));
}

// Undoes the escapes Wine writes: "\\", "\"", "\[", "\]", "\n", "\r", "\t", "\0" and "\xHHHH".
// Stops at `terminator` outside an escape; `end` receives the index after the text read.
QString unescape(const QString& text, qsizetype start, QChar terminator, qsizetype* end)
{
    QString out;
    qsizetype i = start;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == terminator)
            break;
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += c;
            ++i;
            continue;
        }
        const QChar e = text.at(i + 1);
        i += 2;
        switch (e.unicode()) {
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case '0':
            out += QChar(0);
            break;
        case 'x': {
            qsizetype digits = 0;
            uint code = 0;
            while (digits < 4 && i < text.size() && isxdigit(text.at(i).toLatin1())) {
                code = code * 16 + QString(text.at(i)).toUInt(nullptr, 16);
                ++i;
                ++digits;
            }
            out += QChar(char16_t(code));
            break;
        }
        default:
            out += e;
            break;
        }
    }
    if (end)
        *end = i;
    return out;
}

// The key names under which the value may be stored: as given, and with or without the
// Wow6432Node level that 32-bit programs see their "Software" key through on 64-bit systems.
QStringList candidateKeys(const QString& key)
{
    QStringList parts = key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QStringList out{parts.join(QLatin1Char('\\'))};
    if (parts.size() >= 2 && parts.at(0).compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0) {
        if (parts.at(1).compare(QLatin1String("Wow6432Node"), Qt::CaseInsensitive) == 0) {
            QStringList without = parts;
            without.removeAt(1);
            out << without.join(QLatin1Char('\\'));
        } else {
            QStringList with = parts;
            with.insert(1, QStringLiteral("Wow6432Node"));
            out << with.join(QLatin1Char('\\'));
        }
    }
    return out;
}

// Reads value `name` ("@" or empty for the default value) of `key` from a system.reg file.
// Only string values (REG_SZ and REG_EXPAND_SZ) give text.
std::optional<QString> readValue(const QString& regFile, const QString& key, const QString& name)
{
    QFile file(regFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    bool inKey = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            qsizetype end = 0;
            const QString section = unescape(line, 1, QLatin1Char(']'), &end);
            if (inKey) // the key's section is over and the value was not in it
                return std::nullopt;
            inKey = section.compare(key, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inKey)
            continue;
        QString valueName;
        qsizetype pos = 0;
        if (line.startsWith(QLatin1Char('@'))) {
            pos = 1;
        } else if (line.startsWith(QLatin1Char('"'))) {
            valueName = unescape(line, 1, QLatin1Char('"'), &pos);
            ++pos; // closing quote
        } else {
            continue;
        }
        const bool wanted = (name.isEmpty() || name == QLatin1String("@"))
                                ? valueName.isEmpty()
                                : valueName.compare(name, Qt::CaseInsensitive) == 0;
        if (!wanted || pos >= line.size() || line.at(pos) != QLatin1Char('='))
            continue;
        QString data = line.mid(pos + 1);
        if (data.startsWith(QLatin1String("str(2):")))
            data = data.mid(7);
        if (!data.startsWith(QLatin1Char('"')))
            return QString(); // a number or binary data: no text
        return unescape(data, 1, QLatin1Char('"'), nullptr);
    }
    return std::nullopt;
}

// Finds `name` in `dir` ignoring letter case, as Windows would; the exact name when it exists.
QString matchEntry(const QDir& dir, const QString& name)
{
    if (dir.exists(name))
        return name;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return name;
}

// "C:\Games\LOL" -> the host folder inside the prefix: dosdevices/c: (a link Wine keeps for
// every drive) or drive_c. A text that is not a drive path, or names a drive with no mapping,
// is returned unchanged.
QString hostPath(const QString& prefix, const QString& value)
{
    static const QRegularExpression drivePath(QStringLiteral("^([A-Za-z]):(?:[\\\\/](.*))?$"));
    const QRegularExpressionMatch m = drivePath.match(value);
    if (!m.hasMatch())
        return value;
    const QString drive = m.captured(1).toLower();
    QString root = QFileInfo(QDir(prefix).filePath(QStringLiteral("dosdevices/") + drive + QLatin1Char(':')))
                       .canonicalFilePath();
    if (root.isEmpty() && drive == QLatin1String("c"))
        root = QDir(prefix).filePath(QStringLiteral("drive_c"));
    if (root.isEmpty())
        return value;

    QDir dir(root);
    QString path = dir.path();
    const QStringList parts =
        m.captured(2).split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString entry = matchEntry(dir, part);
        path = dir.filePath(entry);
        dir.setPath(path);
    }
    return path;
}

} // namespace

QString ReadLocalMachineValue(const QString& keyAndValue)
{
    const qsizetype cut = keyAndValue.lastIndexOf(QLatin1Char('\\'));
    if (cut <= 0)
        return {};
    const QString key = keyAndValue.left(cut);
    const QString name = keyAndValue.mid(cut + 1);
    const QString prefix = winePrefix();
    const QString regFile = QDir(prefix).filePath(QStringLiteral("system.reg"));
    for (const QString& candidate : candidateKeys(key)) {
        const std::optional<QString> value = readValue(regFile, candidate, name);
        if (value)
            return value->isEmpty() ? QString() : hostPath(prefix, *value);
    }
    return {};
}

} // namespace qmk
