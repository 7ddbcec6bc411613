/*
 * Backs the entry editor: mayOpen() turns away a multiple selection, view() gathers what is shown
 * for a row, and save() writes a changed hero name through the store.
 */
#include "quillmark/library/entryedit.h"

#include "common/ui/prompter.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/quillmarkapp.h"

#include <QFileInfo>

using namespace qmk;

namespace quillmark {

namespace EntryEdit {
bool mayOpen(QuillMarkApp& app, const QList<int>& selectedRows)
{
    // An empty selection passes as well; a row out of range is caught later by view() and save().
    if (selectedRows.size() < 2)
        return true;
    app.prompter().message(Prompter::Icon::Information, LibraryTexts::Caption, LibraryTexts::EditOneOnly());
    return false;
}

View view(QuillMarkApp& app, int row)
{
    View v;
    // A row out of range gives the default View, with empty texts and archiveExists false.
    if (row < 0 || row >= app.skins().rowCount())
        return v;
    const MountRecord& r = app.skins().record(row);
    v.heroName = r.heroName;
    v.fileName = r.fileName;
    v.status = r.status;
    v.mountTime = r.mountTime;
    v.path = r.path;
    v.picturePath = app.smallPicturePath(r.fileName);
    v.archiveExists = !r.path.isEmpty() && QFileInfo(r.path).isFile();
    v.existenceText = v.archiveExists ? LibraryTexts::ArchivePresent() : LibraryTexts::ArchiveMissing();
    return v;
}

SaveResult save(QuillMarkApp& app, int row, const QString& heroName)
{
    // The spaces are removed from a copy used only for this test, so " a b " is saved exactly as
    // typed.
    if (QString(heroName).remove(QLatin1Char(' ')).isEmpty()) {
        app.prompter().message(Prompter::Icon::Information, LibraryTexts::CaptionLower,
                               LibraryTexts::EditEmptyName());
        return SaveResult::EmptyName;
    }
    // The range test must stay in front, because record(row) may be read only for a row that
    // exists.
    if (row < 0 || row >= app.skins().rowCount() || app.skins().record(row).heroName == heroName)
        return SaveResult::Unchanged;
    if (!app.store().setHeroName(row, heroName)) {
        app.prompter().message(Prompter::Icon::Error, LibraryTexts::CaptionLower, app.store().error());
        return SaveResult::Failed;
    }
    app.store().endAction();
    app.prompter().message(Prompter::Icon::Information, LibraryTexts::CaptionLower,
                           LibraryTexts::EditSaved());
    return SaveResult::Saved;
}
} // namespace EntryEdit

} // namespace quillmark
