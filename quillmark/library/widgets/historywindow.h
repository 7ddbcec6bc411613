#pragma once

#include <QCoreApplication>
#include <QDialog>

namespace qmk {
class Prompter;
} // namespace qmk
class QLabel;
class QPushButton;
class QTreeWidget;

namespace quillmark {

class MountedSkins;
class UndoRun;

// "历史记录": the change journal, newest first (time, action, archives, result), with undo of the
// last change, a return to the state before any listed change, and the holding folder's note and
// its emptying. Every undo goes through the store, so it shows up here and can be undone too.
class HistoryWindow final : public QDialog
{
    Q_OBJECT
public:
    HistoryWindow(MountedSkins& store, qmk::Prompter& prompter, qint64 holdingCapBytes,
                  QWidget* parent = nullptr);

    inline static QString Title() { return QCoreApplication::translate("HistoryWindow", "历史记录"); }

    // The list as shown, for tests: one text per row, columns joined by " | ".
    QStringList rowTexts() const;
    QTreeWidget* list() const { return m_list; }

    bool undoRunning() const;

public slots:
    // An undo runs with the window repainting; the buttons wait until undoFinished().
    void undoLast();
    void undoBackToSelected();
    void emptyHolding();
    void reject() override;

signals:
    void undoFinished(bool ok);

private:
    void refresh();
    // Why the change `batch` cannot be undone; empty when it can (or for 0).
    QString undoRefusal(qint64 batch) const;
    void startUndo(qint64 batch, bool backTo);
    void afterUndo(bool ok, const QString& error);

    MountedSkins& m_store;
    qmk::Prompter& m_prompter;
    qint64 m_cap;
    QTreeWidget* m_list;
    QLabel* m_note;
    QPushButton* m_undoLast;
    QPushButton* m_backTo;
    QPushButton* m_empty;
    UndoRun* m_run;
};

} // namespace quillmark
