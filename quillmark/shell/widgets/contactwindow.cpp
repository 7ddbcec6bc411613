/*
 * Builds a fixed-size modal dialog entirely in its constructor: the picture comes from the shell
 * resources and the number from the maker's settings for the given run folder. The number is read
 * once, so a later change shows only in a new window.
 */
#include "quillmark/shell/widgets/contactwindow.h"

#include "common/settings/makerconfig.h"
#include "common/settings/makersettings.h"
#include "quillmark/kit/shellresources.h"

#include <QLabel>
#include <QLineEdit>

using namespace qmk;

namespace quillmark {

ContactWindow::ContactWindow(const QString& runDir, QWidget* parent) : QDialog(parent)
{
    InitShellResources();
    setWindowTitle(QStringLiteral("QuillMark"));
    setFixedSize(300, 350);
    setModal(true);
    auto* picture = new QLabel(this);
    picture->setGeometry(50, 30, 200, 200);
    picture->setPixmap(QPixmap(QStringLiteral(":/shell/contact.png")));
    m_number = new QLineEdit(MakerConfig(runDir).read(MakerSettings::ChatGroup), this);
    m_number->setGeometry(50, 260, 200, 25);
    m_number->setReadOnly(true);
    m_number->setAlignment(Qt::AlignCenter);
}

} // namespace quillmark
