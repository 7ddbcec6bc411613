#pragma once

#include <QDialog>

class QLineEdit;

namespace quillmark {

class QuillMarkApp;

// The entry editor "编辑": shows one row of the mounted-skin list with its small picture and
// whether its archive exists, and lets the user change the hero name. Modal, owned by the main
// window; it edits the row that was current when it opened.
class EntryEditorDialog final : public QDialog
{
    Q_OBJECT
public:
    EntryEditorDialog(QuillMarkApp& app, int row, QWidget* parent = nullptr);

    QLineEdit* heroNameBox() const { return m_hero; }
    void save();

private:
    QuillMarkApp& m_app;
    int m_row;
    QLineEdit* m_hero;
};

} // namespace quillmark
