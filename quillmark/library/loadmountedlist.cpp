/*
 * Loads the records through the store and turns its report into at most one warning. The outcome
 * supplies the first paragraph; a journal problem follows it or stands alone, and with neither
 * nothing is shown.
 */
#include "quillmark/library/loadmountedlist.h"

#include "common/ui/prompter.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/quillmarkapp.h"
#include "quillmark/library/storetexts.h"

#include <QDir>

using namespace qmk;

namespace quillmark {

int LoadMountedList(QuillMarkApp& app)
{
    using Outcome = MountedSkins::LoadReport::Outcome;
    const MountedSkins::LoadReport report = app.store().load();
    const QString path = QDir::toNativeSeparators(app.recordFilePath());
    QString text;
    switch (report.outcome) {
    case Outcome::Missing:
    case Outcome::Loaded:
        break;
    case Outcome::SetAside:
        // One arg() call with several strings replaces the markers in a single pass, so a "%2"
        // inside the path is not mistaken for a marker.
        text = StoreTexts::SetAside().arg(path, report.reason, QDir::toNativeSeparators(report.asidePath));
        break;
    case Outcome::Unusable:
        text = StoreTexts::DamagedKept().arg(path, report.reason);
        break;
    case Outcome::ReadOnly:
        text = StoreTexts::OpenedReadOnly().arg(path, report.reason);
        break;
    }
    // A damaged journal is said in the same message: one message at the start.
    if (!report.journalProblem.isEmpty()) {
        const QString journal = StoreTexts::JournalDamaged().arg(path, report.journalProblem);
        text = text.isEmpty() ? journal : text + QStringLiteral("\n\n") + journal;
    }
    if (!text.isEmpty())
        app.prompter().message(Prompter::Icon::Warning, LibraryTexts::Caption, text);
    // Read after load(), so it counts what the store now holds whatever the outcome was.
    return app.store().count();
}

} // namespace quillmark
