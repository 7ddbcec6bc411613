#pragma once

#include <QList>
#include <QString>

namespace quillmark {

class QuillMarkApp;

// The entry editor's logic: what it shows for a row, and saving the hero name into the row and
// its record.
namespace EntryEdit {
// "编辑" with several rows selected tells the user to pick one and returns false.
bool mayOpen(QuillMarkApp& app, const QList<int>& selectedRows);

struct View
{
    QString heroName, fileName, status, mountTime, path;
    QString picturePath; // the skin's small picture; may not exist
    bool archiveExists = false;
    QString existenceText; // "文件存在正常" or "文件不存在，建议删除"
};
View view(QuillMarkApp& app, int row);

enum class SaveResult { EmptyName, Unchanged, Saved, Failed };
// Saves `heroName` (as typed, spaces kept) into column 0 of `row` and field 1 of its record, and
// says so; a name of nothing but spaces is refused with a message; the same name does nothing.
// A record file that cannot be written is reported (Failed) and the row keeps its name.
SaveResult save(QuillMarkApp& app, int row, const QString& heroName);

// Longest hero name the editor accepts, in characters: the record's 512 bytes at four bytes a
// character at worst.
inline constexpr int MaxHeroNameLength = 128;
} // namespace EntryEdit

} // namespace quillmark
