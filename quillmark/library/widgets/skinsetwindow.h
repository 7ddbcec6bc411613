#pragma once

#include <QCoreApplication>
#include <QDialog>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace quillmark {

class SkinSetFlow;

// "皮肤方案": the saved sets with their skin counts, and the buttons that save the current state,
// switch, rename, delete, export a file, copy the share code and import a file or a code. While
// skins are hashed a progress bar with a cancel button shows; the window stays responsive.
class SkinSetWindow final : public QDialog
{
    Q_OBJECT
public:
    SkinSetWindow(SkinSetFlow& flow, QWidget* parent = nullptr);

    inline static QString Title() { return QCoreApplication::translate("SkinSetWindow", "皮肤方案"); }

    QListWidget* list() const { return m_list; }
    // The selected set's name; empty when none.
    QString selected() const;

public slots:
    void refresh();

private:
    void setBusy(bool busy);
    void askSave();
    void askRename();
    void copyCode();
    void askImportCode();

    SkinSetFlow& m_flow;
    QListWidget* m_list;
    QLabel* m_hint;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QList<QPushButton*> m_buttons;
};

} // namespace quillmark
