// "popup": started by QuillMark at start-up. Fetches the maker's notice document and shows it
// once: a notice whose number equals Notice/Number of config.ini has been shown already.
#include "common/launchtoken/launchtoken.h"
#include "common/net/documentfetch.h"
#include "common/settings/makerconfig.h"
#include "common/settings/makersettings.h"
#include "common/ui/apptranslation.h"
#include "companions/core/companiontoken.h"
#include "companions/core/noticedocument.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

using namespace qmk;
using namespace companions;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString runDir = QCoreApplication::applicationDirPath();
    const AppTranslation translation(QStringLiteral("popup"), AppTranslation::chosenLanguage(runDir));
    // Started by hand, or a second time with the same token: nothing to do.
    if (!CompanionToken::CheckAndConsume(runDir, LaunchToken::PopupFile))
        return 1;

    const QUrl notice(MakerConfig(runDir).read(MakerSettings::PopupNotice));
    const DocumentFetch::Result body = DocumentFetch::getBlocking(notice);
    const auto doc = body ? NoticeDocument::parse(*body) : std::nullopt;
    if (!doc || !doc->isNewFor(runDir))
        return 0;
    doc->markShown(runDir);

    QDialog window;
    window.setWindowTitle(QCoreApplication::translate("popup", "QuillMark公告"));
    window.resize(380, 300);
    auto* layout = new QVBoxLayout(&window);
    auto* title = new QLabel(doc->title);
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
    layout->addWidget(title);
    auto* text = new QTextBrowser;
    text->setPlainText(doc->body);
    layout->addWidget(text);
    auto* ok = new QPushButton(QCoreApplication::translate("popup", "我知道了"));
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    window.show();
    return app.exec();
}
