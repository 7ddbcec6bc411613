/*
 * Lays out a fixed 380 by 350 dialog with a wrapped text on top, a picture from LibraryArt below
 * it and a centred caption at the bottom.
 */
#include "quillmark/library/widgets/donationwindow.h"

#include "quillmark/library/widgets/libraryart.h"

#include <QCoreApplication>
#include <QLabel>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(DonationWindow)
};
} // namespace

namespace quillmark {

DonationWindow::DonationWindow(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Tx::tr("捐赠-QuillMark"));
    setFixedSize(380, 350);
    setFont(LibraryArt::textFont(12));

    auto* text = new QLabel(
        Tx::tr("为了将软件做的更好，我们需要您的支持，你可以点击右上角关闭按钮来关闭此页面。"), this);
    text->setGeometry(20, 8, 340, 40);
    text->setWordWrap(true);
    auto* code = new QLabel(this);
    // The label has the pixmap's own size, so nothing is scaled; (380 - 256) / 2 = 62 centres it.
    code->setGeometry(62, 52, 256, 256);
    code->setPixmap(LibraryArt::donationCode());
    auto* caption = new QLabel(Tx::tr("手机支付宝APP扫码"), this);
    caption->setGeometry(0, 314, 380, 24);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(LibraryArt::textFont(14));
}

} // namespace quillmark
