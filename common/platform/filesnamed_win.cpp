/*
 * Collects matching files by walking folders with the Win32 find functions and comparing wide
 * names, case included. filesNamed converts its texts once, and collect calls itself for
 * subfolders, with every level appending to the same list.
 */
#include "common/platform/filesnamed.h"

#include <QDir>

#include <windows.h>

namespace qmk {

namespace {

void collect(const std::wstring& folder, const std::wstring& prefix, const std::wstring& suffix,
             bool recursive, QStringList& out)
{
    WIN32_FIND_DATAW found;
    const std::wstring pattern = folder + L"\\*";
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE)
        return;
    // The opening call has already filled in the first entry, so it is handled before
    // FindNextFileW overwrites it.
    do {
        const std::wstring name(found.cFileName);
        if (name == L"." || name == L"..")
            continue;
        const bool folderEntry = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // Junctions and folder links carry this attribute; not entering them keeps a link to a
        // parent folder from looping the walk.
        const bool link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if (folderEntry) {
            if (recursive && !link)
                collect(folder + L"\\" + name, prefix, suffix, recursive, out);
            continue;
        }
        // The length test comes first because name.size() - suffix.size() would wrap around for a
        // name shorter than the suffix.
        if (name.size() >= prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out << QDir::fromNativeSeparators(QString::fromStdWString(folder + L"\\" + name));
    } while (FindNextFileW(find, &found));
    FindClose(find);
}

} // namespace

QStringList filesNamed(const QString& folder, const QString& prefix, const QString& suffix, bool recursive)
{
    QStringList out;
    collect(QDir::toNativeSeparators(folder).toStdWString(), prefix.toStdWString(), suffix.toStdWString(),
            recursive, out);
    return out;
}

} // namespace qmk
