/*
 * Shows a frameless picture with a short text and accepts the dialog when the left button is
 * released over it.
 */
#include "vistrel/widgets/greetingwindow.h"

#include "vistrel/widgets/vistrelfonts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(GreetingWindow)
};
} // namespace

namespace vistrel {

GreetingWindow::GreetingWindow(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setFixedSize(400, 300);
    // About 0.78, for the text as well as the picture. The decimals matter: 200 / 255 in integers
    // is 0, which would make the window invisible.
    setWindowOpacity(200.0 / 255.0);
    setObjectName(QStringLiteral("greeting"));
    // The object name limits the rule to the dialog; a bare border-image would be inherited by the
    // label too.
    setStyleSheet(QStringLiteral("#greeting { border-image: url(:/vistrel/greeting.jpg); }"));
    auto* text = new QLabel(
        Tx::tr("感谢大家一直以来对QuillMark的支持！\n背景：黄昏时分的山峦，点击任意处继续。"), this);
    text->setGeometry(8, 8, 384, 32); // room for the text in either language
    text->setFont(VistrelFonts::yaHei(8));
    text->setAttribute(Qt::WA_TranslucentBackground);
    text->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // Mouse events pass through the label, so a click on the text reaches the dialog as well.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GreetingWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        accept();
    else
        QDialog::mouseReleaseEvent(event);
}

} // namespace vistrel
