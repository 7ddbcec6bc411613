/*
 * Lays out a fixed-size, frameless about dialog by absolute positions, with the dialog as parent
 * of its widgets. The web address is read from the maker's configuration once, during
 * construction, and a later change to it needs a new window. The link's click handler keeps a
 * reference to the desktop and the bare prompter pointer, so both must outlive the window.
 */
#include "quillmark/shell/widgets/aboutwindow.h"

#include "common/ui/desktopfallback.h"

#include "common/settings/makerconfig.h"
#include "common/settings/makersettings.h"
#include "common/ui/desktop.h"
#include "common/widgets/clicklabel.h"
#include "quillmark/kit/linklabel.h"
#include "quillmark/kit/shellresources.h"
#include "quillmark/shell/widgets/ripplebanner.h"
#include "quillmark/shell/widgets/windowdragger.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

using namespace qmk;

namespace quillmark {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(AboutWindow)
};
// The close picture of the about window: frame A, closes on a left-button release.
class AboutClose final : public QLabel
{
public:
    // The dialog is also the parent, so the stored pointer stays valid as long as this label
    // lives.
    AboutClose(QDialog* dialog) : QLabel(dialog), m_dialog(dialog)
    {
        setCursor(Qt::PointingHandCursor);
        QPixmap a(QStringLiteral(":/shell/close_a.png"));
        setPixmap(a.scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_dialog->reject();
    }

private:
    QDialog* m_dialog;
};
} // namespace

AboutWindow::AboutWindow(const QString& runDir, Desktop& desktop, Prompter* prompter, QWidget* parent)
    : QDialog(parent)
{
    // Must come before the first ":/shell/" picture is loaded, since an unregistered resource
    // gives a null image.
    InitShellResources();
    setWindowTitle(Tx::tr("关于 Quillmark"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(460, 290);
    setModal(true);
    // Qt style sheets write the "::" of a namespace as "--", so renaming the class or its
    // namespace means changing this selector too.
    setStyleSheet(QStringLiteral("quillmark--AboutWindow { background: #20344f; border: 1px solid #0e1a2a; } "
                                 "QLabel { color: #e8eef6; }"));

    auto* band = new QLabel(Tx::tr("  关于 Quillmark"), this);
    band->setGeometry(1, 1, 458, 25);
    WindowDragger::attach(band);
    auto* close = new AboutClose(this);
    close->setGeometry(432, 8, 20, 20);
    // The picture covers rows 8 to 27 and the drag band ends at row 25, so it has to lie on top or
    // the band would take most of its clicks.
    close->raise();

    m_banner = new RippleBanner(QImage(QStringLiteral(":/shell/aboutbanner.png")), this);
    m_banner->setGeometry(1, 27, 458, 160);

    auto* about = new QLabel(
        Tx::tr("QuillMark 3.2  英雄联盟皮肤挂载工具\n本软件仅提供挂载服务，皮肤文件请玩家自行下载。"), this);
    about->setGeometry(20, 196, 420, 44);
    const QString url = MakerConfig(runDir).read(MakerSettings::AboutUrl);
    auto* link = LinkLabel(Tx::tr("访问QuillMark官方网站"), this);
    link->setStyleSheet(QStringLiteral("color: #7fc4ff;"));
    link->move(20, 250);
    // A disabled widget gets no mouse input, so the handler below never runs with an empty
    // address.
    link->setEnabled(!url.isEmpty());
    connect(link, &ClickLabel::clicked, this, [&desktop, prompter, url] {
        if (prompter)
            DesktopFallback::openUrl(desktop, *prompter, QUrl(url));
        else
            desktop.openUrl(QUrl(url));
    });
}

} // namespace quillmark
