#include "library/loadmountedlist.h"

#include "library/librarytexts.h"
#include "library/mountrecordfile.h"
#include "library/quillmarkapp.h"
#include "ui/prompter.h"

#include <QDir>
#include <QFileInfo>

int LoadMountedList(QuillMarkApp& app)
{
    const QString path = app.recordFilePath();
    switch (MountRecordFile::inspect(path)) {
    case MountRecordFile::Kind::Missing:
        app.skins().setRecords({});
        return 0;
    case MountRecordFile::Kind::Foreign: {
        const QString aside = MountRecordFile::setAside(path);
        app.prompter().message(Prompter::Icon::Warning, LibraryTexts::Caption,
                               LibraryTexts::RecordFileSetAside.arg(QDir::toNativeSeparators(path),
                                                                    QDir::toNativeSeparators(aside)));
        app.skins().setRecords({});
        return 0;
    }
    case MountRecordFile::Kind::RecordFile:
        break;
    }
    MountRecordFile file(path);
    if (!file.open()) {
        app.skins().setRecords({});
        return 0;
    }
    app.skins().setRecords(file.readAll());
    file.close();
    return app.skins().rowCount();
}
