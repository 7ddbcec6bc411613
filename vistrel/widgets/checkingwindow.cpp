#include "vistrel/widgets/checkingwindow.h"

#include "vistrel/vistreltexts.h"
#include "vistrel/widgets/vistrelfonts.h"

#include <QLabel>

namespace vistrel {

CheckingWindow::CheckingWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(VistrelTexts::Caption);
    setFixedSize(300, 100);
    auto* label = new QLabel(VistrelTexts::Checking(), this);
    // Centred across the window, with room for the text in either language.
    label->setGeometry(16, 16, 268, 24);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setFont(VistrelFonts::yaHei());
}

} // namespace vistrel
