#pragma once

#include "quillmark/library/listjob.h"

#include <QHash>
#include <QStringList>

namespace quillmark {

// MountSkins: the user picks skin archives; they go through the engine a slice at a time (one
// StartupMounts call and one rewrite of the game's list per slice), with the scratch folder there
// from the first call to the end of the run; each accepted archive adds a row and a record; the
// run ends with a toast, the report "引擎反馈结果", the count label and the list page.
//
// The first slice is the first archive alone; then a slice holds the next archives up to a byte
// budget that follows the disk's pace, so a slice takes about SliceTargetMs. Progress names the
// first archive of each slice; a cancel request is honoured after the slice in hand.
//
// A failed archive is listed with its reason (MountFailure). An archive whose name is already
// mounted is offered as a replacement: the old one is removed first, into the holding folder, so
// the change history can bring it back.
//
// With delete-source on, the source of an accepted archive is deleted, except when it lies in the
// game's Game folder itself: that file is the mounted archive.
class MountRun final : public ListJob
{
    Q_OBJECT
public:
    using ListJob::ListJob;
    // A run over archives the user has already chosen (dropped on the window): no file dialog.
    MountRun(QuillMarkApp& app, SkinListUi& ui, const QStringList& paths, QObject* parent = nullptr);

    // Report text of a finished run.
    static QString reportText(int chosen, int succeeded, int failed, const QString& successList,
                              const QString& failureList);
    static QString toastText(int succeeded);
    // The report's part on archives whose mounted namesake the user chose to keep (empty for none).
    static QString skippedText(int skipped, const QString& skippedList);

    // About how long the engine's work on one slice may take, in milliseconds.
    static constexpr qint64 SliceTargetMs = 250;
    static constexpr qint64 MinSliceBytes = qint64(16) << 20;
    static constexpr qint64 MaxSliceBytes = qint64(2) << 30;
    static constexpr int MaxSliceArchives = 64;
    // The byte budget of the next slice after one of `bytes` took `elapsedMs` under `budget`.
    static qint64 nextSliceBytes(qint64 budget, qint64 bytes, qint64 elapsedMs);

protected:
    bool begin() override;
    bool step() override;
    void end() override;
    int total() const override { return int(m_paths.size()); }

private:
    bool liesInGameFolder(const QString& path) const;
    // Takes the archives of the next slice from m_next on (at least one); `bytes`: their size.
    QStringList takeSlice(qint64* bytes);
    // `row`: the archive's new row, or -1 and `reason` says why it was not mounted.
    void mounted(const QString& path, int row, const QString& reason);
    // A skin of the same file name is mounted at `row`: replaces it when the user agrees.
    void replace(int row, const QString& path);
    // The enabled skins of the same hero in the rows before `row` (the store's rows), from an
    // index by hero that grows with the rows instead of a walk over the list per archive.
    QStringList sameHeroBefore(int row);

    QStringList m_paths;
    int m_next = 0;
    qint64 m_sliceBytes = 0; // the first slice: one archive, which times the disk
    bool m_deleteSource = false;
    bool m_given = false;
    int m_succeeded = 0;
    int m_failed = 0;
    int m_skipped = 0;
    QString m_successList;
    QString m_skippedList;
    QString m_failureList;
    QString m_overrides; // accepted archives that replace the same hero as an enabled skin
    QHash<QString, QStringList> m_enabledByHero; // of the store's rows before m_indexedRows
    int m_indexedRows = 0;
};

} // namespace quillmark
