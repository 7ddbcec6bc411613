#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace quillmark {

// The archive-list viewer: a non-modal window captioned with the list's full path that shows
// the whole "Game/ClientZips.txt" as read when it opened, read-only, in Arial 11 of a brown-orange
// colour. A missing list shows an empty box. It deletes itself when closed.
class ArchiveListViewer final : public QWidget
{
    Q_OBJECT
public:
    explicit ArchiveListViewer(const QString& gameDir, QWidget* parent = nullptr);
    QString text() const;

private:
    QPlainTextEdit* m_text;
};

} // namespace quillmark
