// "update": started by QuillMark when the maker server has a newer version. Shows that version
// and offers the maker's download page.
#include "common/launchtoken/launchtoken.h"
#include "common/net/documentfetch.h"
#include "common/settings/makerconfig.h"
#include "common/settings/makersettings.h"
#include "common/text/gbk.h"
#include "common/ui/apptranslation.h"
#include "common/ui/desktopfallback.h"
#include "common/widgets/qtprompter.h"
#include "common/widgets/systemdesktop.h"
#include "companions/core/companiontoken.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace qmk;
using namespace companions;

// Checks the launch token, builds the window with its download button disabled, then starts the
// fetch and enters the event loop. The reply fills in the version text and may enable the button.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString runDir = QCoreApplication::applicationDirPath();
    const AppTranslation translation(QStringLiteral("update"), AppTranslation::chosenLanguage(runDir));
    const QString caption = QCoreApplication::translate("update", "QuillMark更新");
    // The check comes after the translation is installed, so the refusal appears in the chosen
    // language. It also uses up the token, so a second start needs a new one.
    if (!CompanionToken::CheckAndConsume(runDir, LaunchToken::UpdateFile)) {
        QMessageBox::information(nullptr, caption, CompanionToken::refusedText());
        return 1;
    }

    const MakerConfig maker(runDir);
    const QUrl page(maker.read(MakerSettings::UpdatePage));
    SystemDesktop desktop;

    QDialog window;
    window.setWindowTitle(caption);
    window.setFixedSize(360, 160);
    auto* layout = new QVBoxLayout(&window);
    auto* text = new QLabel(QCoreApplication::translate("update", "正在获取最新版本……"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* download = new QPushButton(QCoreApplication::translate("update", "前往下载页面"));
    // The button stays disabled until a version has arrived; a failed fetch leaves it that way.
    download->setEnabled(false);
    layout->addWidget(download);
    // The lambda refers to locals of main(), which stay alive because app.exec() runs inside it.
    // If no browser opens, the box with the copyable address is modal and closes first; the update
    // window is accepted afterwards in either case.
    QObject::connect(download, &QPushButton::clicked, &window, [&] {
        QtPrompter prompter(&window);
        DesktopFallback::openUrl(desktop, prompter, page);
        window.accept();
    });

    DocumentFetch::get(
        maker.makerDocument(QStringLiteral("/update/version.txt")), &window, [&](DocumentFetch::Result body) {
            if (!body) {
                text->setText(QCoreApplication::translate("update", "无法连接更新服务器，请稍后再试。"));
                return;
            }
            // The document's bytes are GBK text, and trimming drops a line end after the version,
            // which would otherwise add a blank line to the label.
            text->setText(QCoreApplication::translate("update", "QuillMark有新版本：%1\n当前版本：3.2\n"
                                                                "请前往下载页面获取新版本。")
                              .arg(Gbk::decode(*body).trimmed()));
            // Even with a version on show, the button needs a usable page address from the maker's
            // configuration.
            download->setEnabled(page.isValid() && !page.isEmpty());
        });
    window.show();
    return app.exec();
}
