#include "quillmark/library/widgets/archivelistviewer.h"

#include "common/gamefolder/gamefolder.h"

#include <QDir>
#include <QPlainTextEdit>

using namespace qmk;

namespace quillmark {

ArchiveListViewer::ArchiveListViewer(const QString& gameDir, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QDir::toNativeSeparators(GameFolder::listPath(gameDir)));
    setFixedSize(436, 484);
    m_text = new QPlainTextEdit(this);
    m_text->setGeometry(0, 0, 430, 450);
    m_text->setReadOnly(true);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(11);
    m_text->setFont(arial);
    // Plain text colour: orange marks same-hero skins in the main list and means nothing here.
    m_text->setPlainText(GameFolder::readListText(gameDir));
}

QString ArchiveListViewer::text() const
{
    return m_text->toPlainText();
}

} // namespace quillmark
