#include "common/settings/settingsfile.h"

#include "common/settings/configsettings.h"
#include "common/text/gbk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace qmk {

namespace {
// The profile functions hand out at most this many bytes of a value (a 10,240-byte buffer
// with its terminating zero).
constexpr qsizetype MaxValueBytes = 10239;

// One line of the file as it lies on disk, with what the profile rules make of it.
struct Line
{
    enum class Kind { Other, Section, Key };
    QByteArray raw; // the bytes of the line including its line end; written back untouched
    Kind kind = Kind::Other;
    QString name;  // section or key name, trimmed
    QString value; // key value, trimmed
};

bool isProfileSpace(QChar c)
{
    // The profile functions also skip the DOS end-of-file mark.
    return c.isSpace() || c == QChar(0x1a);
}

QString profileTrimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isProfileSpace(text[begin]))
        ++begin;
    while (end > begin && isProfileSpace(text[end - 1]))
        --end;
    return text.mid(begin, end - begin).toString();
}

Line parseLine(const QByteArray& raw)
{
    Line line;
    line.raw = raw;
    QString text = Gbk::decode(raw);
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    const QString trimmed = profileTrimmed(text);
    if (trimmed.startsWith(QLatin1Char('['))) {
        // A section header runs to the last closing bracket; without one the line is no header.
        const qsizetype close = trimmed.lastIndexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = Line::Kind::Section;
            line.name = profileTrimmed(QStringView(trimmed).mid(1, close - 1));
            return line;
        }
    }
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    if (eq > 0) {
        const QString name = profileTrimmed(QStringView(trimmed).left(eq));
        if (!name.isEmpty()) {
            line.kind = Line::Kind::Key;
            line.name = name;
            line.value = profileTrimmed(QStringView(trimmed).mid(eq + 1));
        }
    }
    return line;
}

QList<Line> parse(const QByteArray& bytes)
{
    QList<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        lines.append(parseLine(bytes.mid(start, end - start)));
        start = end;
    }
    return lines;
}

QByteArray serialize(const QList<Line>& lines)
{
    QByteArray out;
    for (const Line& line : lines)
        out += line.raw;
    return out;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the first header of `section`, or -1. Keys before the first header belong to the
// section with the empty name.
qsizetype findSection(const QList<Line>& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].kind == Line::Kind::Section && sameName(lines[i].name, section))
            return i;
    return -1;
}

// One past the last line of the section whose header is at `header` (-1: the headerless part).
qsizetype sectionEnd(const QList<Line>& lines, qsizetype header)
{
    qsizetype i = header + 1;
    while (i < lines.size() && lines[i].kind != Line::Kind::Section)
        ++i;
    return i;
}

// The key line of the first matching section, as the profile functions look it up.
qsizetype findKey(const QList<Line>& lines, const QString& section, const QString& key)
{
    const qsizetype header = section.isEmpty() ? -1 : findSection(lines, section);
    if (header < 0 && !section.isEmpty())
        return -1;
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (lines[i].kind == Line::Kind::Key && sameName(lines[i].name, key))
            return i;
    return -1;
}

QByteArray crlfLine(const QString& text)
{
    return Gbk::encode(text) + QByteArrayLiteral("\r\n");
}

// Makes sure the line ends before something is appended after it.
void terminate(Line& line)
{
    if (!line.raw.endsWith('\n'))
        line.raw += QByteArrayLiteral("\r\n");
}

// A quoted value loses its quotes on reading, as with the profile functions.
QString unquoted(const QString& value)
{
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// The longest head of `value` whose GBK form fits in MaxValueBytes, never splitting a character.
QString capped(const QString& value)
{
    if (value.size() * 4 <= MaxValueBytes || Gbk::encode(value).size() <= MaxValueBytes)
        return value;
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < value.size()) {
        const qsizetype width = value[i].isHighSurrogate() && i + 1 < value.size() ? 2 : 1;
        const QByteArray encoded = Gbk::encode(QStringView(value).mid(i, width));
        if (bytes + encoded.size() > MaxValueBytes)
            break;
        bytes += encoded.size();
        i += width;
    }
    return value.left(i);
}

bool hasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Names the profile format cannot hold would corrupt the file: refuse them.
bool validNames(const QString& section, const QString& key)
{
    const QString s = profileTrimmed(section);
    const QString k = profileTrimmed(key);
    return !s.isEmpty() && !k.isEmpty() && !hasLineBreak(s) && !hasLineBreak(k) &&
           !s.contains(QLatin1Char(']')) && !k.contains(QLatin1Char('=')) && !k.startsWith(QLatin1Char('['));
}

// The whole file; a missing file is empty. False when the file exists but cannot be read, so a
// write never replaces a file whose content it could not see.
bool readBytes(const QString& path, QByteArray* bytes)
{
    bytes->clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    // A file saved by a text editor as UTF-8 may start with a byte-order mark. Left in place it
    // would glue itself to the first line and hide that line's section; it is dropped here, so a
    // write never carries it back either.
    if (bytes->startsWith("\xEF\xBB\xBF"))
        bytes->remove(0, 3);
    return true;
}

QList<Line> readLines(const QString& path)
{
    QByteArray bytes;
    readBytes(path, &bytes);
    return parse(bytes);
}
} // namespace

SettingsFile SettingsFile::inRunDir(const QString& runDir)
{
    return SettingsFile(QDir(runDir).filePath(ConfigSettings::FileName));
}

SettingsFile::SettingsFile(const QString& path) : m_path(path) {}

QString SettingsFile::path() const
{
    // Looked up at every call: another SettingsFile (or program) may have created the file
    // under another letter case since this object was made.
    const QFileInfo requested(m_path);
    const QDir dir = requested.dir();
    QStringList matches;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries)
        if (sameName(entry, requested.fileName()))
            matches << entry;
    if (matches.isEmpty())
        return m_path;
    // Several spellings (possible only on a case-sensitive file system): every caller picks the
    // same one, the first in name order.
    return dir.filePath(matches.first());
}

bool SettingsFile::exists() const
{
    return QFileInfo(path()).isFile();
}

QString SettingsFile::read(const QString& section, const QString& key, const QString& defaultValue) const
{
    return find(section, key).value_or(defaultValue);
}

std::optional<QString> SettingsFile::find(const QString& section, const QString& key) const
{
    const QList<Line> lines = readLines(path());
    const qsizetype at = findKey(lines, profileTrimmed(section), profileTrimmed(key));
    if (at < 0 || profileTrimmed(key).isEmpty())
        return std::nullopt;
    return capped(unquoted(lines[at].value));
}

bool SettingsFile::write(const QString& section, const QString& key, const QString& value) const
{
    if (!validNames(section, key) || hasLineBreak(value))
        return false;
    const QString s = profileTrimmed(section);
    const QString k = profileTrimmed(key);
    const QString file = path();
    QByteArray bytes;
    if (!readBytes(file, &bytes))
        return false;
    QList<Line> lines = parse(bytes);

    const qsizetype at = findKey(lines, s, k);
    if (at >= 0) {
        // Keep the key's own spelling and the line end it had.
        const QByteArray lineEnd = lines[at].raw.endsWith("\r\n") ? QByteArrayLiteral("\r\n")
                                   : lines[at].raw.endsWith('\n') ? QByteArrayLiteral("\n")
                                                                  : QByteArrayLiteral("\r\n");
        lines[at].raw = Gbk::encode(lines[at].name + QLatin1Char('=') + value) + lineEnd;
    } else {
        const QByteArray keyLine = crlfLine(k + QLatin1Char('=') + value);
        const qsizetype header = findSection(lines, s);
        if (header < 0) {
            if (!lines.isEmpty())
                terminate(lines.last());
            lines.append(parseLine(crlfLine(QLatin1Char('[') + s + QLatin1Char(']'))));
            lines.append(parseLine(keyLine));
        } else {
            // After the section's last non-blank line, so blank lines before the next section stay there.
            qsizetype insertAt = sectionEnd(lines, header);
            while (insertAt > header + 1 && profileTrimmed(Gbk::decode(lines[insertAt - 1].raw)).isEmpty())
                --insertAt;
            terminate(lines[insertAt - 1]);
            lines.insert(insertAt, parseLine(keyLine));
        }
    }
    return Gbk::writeBytesAtomic(file, serialize(lines));
}

bool SettingsFile::remove(const QString& section, const QString& key) const
{
    const QString file = path();
    if (!QFileInfo(file).isFile())
        return true;
    QByteArray bytes;
    if (!readBytes(file, &bytes))
        return false;
    QList<Line> lines = parse(bytes);
    const QString s = profileTrimmed(section);
    const QString k = profileTrimmed(key);
    bool removed = false;
    // Duplicates of the key in the same section would surface once the first is gone: drop them all.
    for (qsizetype at = findKey(lines, s, k); at >= 0; at = findKey(lines, s, k)) {
        lines.removeAt(at);
        removed = true;
    }
    if (!removed)
        return true;
    return Gbk::writeBytesAtomic(file, serialize(lines));
}

} // namespace qmk
