#include "vistrel/widgets/checkingwindow.h"

#include "vistrel/widgets/vistrelfonts.h"
#include "vistrel/vistreltexts.h"

#include <QLabel>

namespace vistrel {

CheckingWindow::CheckingWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(VistrelTexts::Caption);
    setFixedSize(300, 100);
    auto* label = new QLabel(VistrelTexts::Checking(), this);
    label->setGeometry(80, 16, 136, 24);
    label->setFont(VistrelFonts::yaHei());
}

} // namespace vistrel
