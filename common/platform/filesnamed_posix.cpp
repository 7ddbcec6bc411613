/*
 * Collects matching files by walking folders with readdir and comparing names as raw bytes.
 * filesNamed encodes prefix and suffix once, and collect calls itself for subfolders, with every
 * level appending to the same list. A folder that cannot be opened adds nothing, and the walk goes
 * on with its siblings.
 */
#include "common/platform/filesnamed.h"

#include <QFile>

#include <dirent.h>
#include <string_view>
#include <sys/stat.h>

namespace qmk {

namespace {

void collect(const QByteArray& folder, std::string_view prefix, std::string_view suffix, bool recursive,
             QStringList& out)
{
    DIR* dir = opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        unsigned char type = entry->d_type;
        // The length test keeps prefix and suffix from sharing bytes: with "ab" and "bc", the name
        // "abc" has 3 bytes where 4 are needed.
        const bool maybeOurs = name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) &&
                               name.ends_with(suffix);
        if (!maybeOurs && !(recursive && (type == DT_DIR || type == DT_UNKNOWN)))
            continue;
        const QByteArray path = folder + '/' + QByteArray(name.data(), qsizetype(name.size()));
        // Only these two types cost a stat call. It follows links, so a link to a regular file
        // counts as a file.
        if (type == DT_UNKNOWN || type == DT_LNK) {
            struct stat st;
            if (stat(path.constData(), &st) != 0)
                continue;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        // Tests entry->d_type because stat may have turned type from DT_LNK into DT_DIR: an entry
        // reported as a link is not entered.
        if (type == DT_DIR && recursive && entry->d_type != DT_LNK)
            collect(path, prefix, suffix, recursive, out);
        else if (type == DT_REG && maybeOurs)
            out << QFile::decodeName(path);
    }
    closedir(dir);
}

} // namespace

QStringList filesNamed(const QString& folder, const QString& prefix, const QString& suffix, bool recursive)
{
    QStringList out;
    const QByteArray p = QFile::encodeName(prefix);
    const QByteArray s = QFile::encodeName(suffix);
    collect(QFile::encodeName(folder), std::string_view(p.constData(), size_t(p.size())),
            std::string_view(s.constData(), size_t(s.size())), recursive, out);
    return out;
}

} // namespace qmk
